/*
 * Declares an entity that stores parameters and one pointer, m_curve, and takes its geometry from
 * the curve behind that pointer. Public setters change the parameters, overrides of the curve
 * protocol consult the base curve, and the private drawing helpers gather temporary polylines in a
 * Shapes object. The same base curve thus serves editing, queries and filing, and replacing it
 * through setCurvePtr changes the results of all of them. Methods that return derived curves hand
 * over new objects which the caller must add to a database or delete.
 */
#pragma once
// The landscape analysis line (DXF name "VX_JGFXX"): a curve entity that owns a base curve (line, arc,
// polyline, lightweight polyline or spline) and draws along it a row of filled items with arrow heads at
// its ends and a shadow band beside each item. The curve protocol is the base curve's; curves it produces
// (offsets, pieces, projections, transformed copies) come back wrapped as analysis lines with the same
// parameters. Lengths are plotted sizes; `scale` turns them into drawing units.
//
// Without a base curve (as after DXF, which files none of the analysis line's own data) it draws nothing,
// curve queries answer eNotApplicable and property setters act on the analysis line alone.
#include "base/BaseExport.h"
#include "db/AcDbCurve.h"
#include "db/AcDbPolylines.h"

#include <vector>

class BASE_EXPORT AsdkCurveText : public AcDbCurve {
public:
    // Declares the runtime class members, desc, cast and isA among them, that the DWG reader
    // relies on to tell curve classes apart.
    ACRX_DECLARE_MEMBERS(AsdkCurveText);
    AsdkCurveText();
    // The curve becomes the base curve; the analysis line takes its common entity properties.
    explicit AsdkCurveText(AcDbCurve* curve);
    // The curve becomes the base curve; parameters and common properties come from the template.
    AsdkCurveText(AcDbCurve* curve, const AsdkCurveText* templ);
    // Deletes the base curve only while it has no object id, so a curve that was added to a
    // database outlives this object.
    ~AsdkCurveText() override;
    // Copying is barred because m_curve is a plain owning pointer: a member-by-member copy would
    // make two objects delete one curve. Use the constructor with a template to carry parameters
    // over to another curve.
    AsdkCurveText(const AsdkCurveText&) = delete;
    AsdkCurveText& operator=(const AsdkCurveText&) = delete;

    // These accessors need the entity open for read, and the setters need it open for write.
    // Setters return eOk and do no range check.
    long getXdType() const;
    Acad::ErrorStatus setXdType(long v);
    long getJtType() const;
    Acad::ErrorStatus setJtType(long v);
    long getJtShowType() const;
    Acad::ErrorStatus setJtShowType(long v);
    // Held as int but filed as a boolean, so any non-zero value comes back as 1 after saving and
    // loading.
    int getHatch() const;
    Acad::ErrorStatus setHatch(int v);
    int getHatchYy() const;
    Acad::ErrorStatus setHatchYy(int v);
    short getHatchColorIndex() const;
    Acad::ErrorStatus setHatchColorIndex(short v);
    short getHatchYyColorIndex() const;
    Acad::ErrorStatus setHatchYyColorIndex(short v);
    double getScale() const;
    Acad::ErrorStatus setScale(double v);
    double getLineWidth() const;
    Acad::ErrorStatus setLineWidth(double v);
    double getWidth() const;
    Acad::ErrorStatus setWidth(double v);
    double getLength1() const;
    Acad::ErrorStatus setLength1(double v);
    double getLength2() const;
    Acad::ErrorStatus setLength2(double v);
    double getDist() const;
    Acad::ErrorStatus setDist(double v);
    double getYyLength() const;
    Acad::ErrorStatus setYyLength(double v);
    double getAngle() const;
    Acad::ErrorStatus setAngle(double v);

    // The curve becomes the owned base curve and gives the analysis line its common properties.
    void setCurvePtr(AcDbCurve* curve);
    // The base curve (owned; null when there is none).
    const AcDbCurve* curvePtr() const { return m_curve; }

    // Draws into the context, or without one collects the pattern entities; always 1.
    int AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType saveType, AcDbVoidPtrArray& entities) const;

    // Both overloads are declared because a name declared in a derived class hides all inherited
    // overloads of that name.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    // Reads exactly the sequence that dwgOutFields writes. It can return eMakeMeProxy when the
    // record is newer than this code or names an unsuitable base curve class.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // The setters from here to setLayer apply a property to the base curve as well as to this
    // entity. Setting it on one of the two alone would let them drift apart until the next load,
    // when the analysis line's values are copied to the base curve.
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Methods with the sub prefix are the overridable half of AcDbEntity's public calls:
    // transformBy, for example, leads to subTransformBy. Outside code should use the public names,
    // as this class does when it addresses its base curve.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    // Refuses a zero offset with eGripOpFailure, before the entity is touched.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // Fails with eNotApplicable when there is no base curve, so callers must not use the extents
    // without checking the status.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
                                                  const AcGeMatrix3d& viewXform, int& numPaths,
                                                  AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcArray<Adesk::GsMarker>& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcArray<AcGePoint3d>& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

    // Both answer false without a base curve, having no status through which to report its
    // absence.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    // The range between start and end parameter depends on the class of the base curve, so don't
    // assume it starts at 0 or ends at 1.
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                        AcDbCurve*& projCrv) const override;
    // Appends to the array and leaves entries that were already there unchanged.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // Yields a plain spline owned by the caller, without the analysis line's parameters.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<AcGePoint3d>& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Unlike the offset and split methods, both overloads and reverseCurve modify the base curve
    // itself and therefore need write access.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;

private:
    // The temporary shapes of one drawing pass.
    struct Shapes {
        // The vectors free their own storage but not the polylines they point to, so releasing
        // those needs the destructor below. Copying a Shapes would duplicate the pointers; the
        // helpers take it by reference for one shared collection per pass.
        std::vector<AcDbPolyline*> fills, shadows, plains;
        ~Shapes();
    };
    // Takes the common properties from the base curve and does nothing when there is none. It
    // makes no write check of its own, so the caller must have done that.
    void setProperties();
    // Leaves the base curve and the common entity properties out; those are the constructor's
    // business.
    void copyParameters(const AsdkCurveText& from);
    // The curve wrapped as an analysis line with this one as template (the curve deleted when null).
    AsdkCurveText* wrap(AcDbEntity* curve) const;
    // The helpers are const: they add to the Shapes passed in and leave parameters and base curve
    // as they are.
    void DrawItem(const AcGePoint2d& p, const AcGeVector2d& u, double length, Shapes& shapes) const;
    void DrawJt(const AcGePoint2d& p, const AcGeVector2d& u, double offset, Shapes& shapes) const;
    void getYyFence(AcDbPolyline* shape, Shapes& shapes) const;
    AcDbPolyline* getYyFence(const AcGePoint2d& p1, const AcGePoint2d& p2, double bulge) const;

    // The initialisers below apply to a default-constructed line and to one built from a curve
    // alone. A template or a drawing record replaces them all.
    long m_xdType = 0;
    long m_jtType = 0;
    long m_jtShowType = 3;
    // Kept as short to match the 16-bit integers in the drawing record.
    short m_hatchColorIndex = 4;
    short m_hatchYyColorIndex = 2;
    int m_hatch = 1;
    int m_hatchYy = 1;
    double m_scale = 1.0;
    // This and the remaining sizes are filed as one run of doubles, in which m_yyLength and
    // m_angle come last. Reordering the members is harmless, but reordering the lists in the DWG
    // methods is not.
    double m_lineWidth = 0.0;
    double m_width = 6.0;
    double m_length1 = 4.0;
    double m_length2 = 2.0;
    double m_dist = 3.0;
    double m_yyLength = 0.8;
    double m_angle = 0.0;
    // Owned while its object id is null, and allowed to be null itself, so test it before use.
    // Whatever replaces it must first free a non-resident old curve, as setCurvePtr and
    // dwgInFields do.
    AcDbCurve* m_curve = nullptr;
};
