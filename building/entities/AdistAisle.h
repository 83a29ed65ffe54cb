#pragma once
// The covered walkway (DXF name "VX_AISLE"): a curve entity that owns an inner curve (a lightweight polyline)
// and shows four curves parallel to it, the two edges at ± walkway width / 2 and the railings' inner lines
// a railing width inside them. For every other purpose it is its inner curve: the curve protocol, grips,
// stretching and extents are the inner curve's, and curves derived from it come back as walkways of the
// same widths. The automation layer creates walkways through the default constructor and edits the widths.
//
// Filing: the drawing file keeps the widths and the inner curve; DXF carries the inner curve only, so a
// walkway read from DXF has the widths 20 and 2.
#include "building/BuildingExport.h"
#include "db/AcDbCurve.h"

class AcDbPolyline;

class BUILDING_EXPORT AdistAisle : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(AdistAisle);
    AdistAisle();
    // The curve becomes the inner curve (owned); the widths are the template's.
    AdistAisle(AcDbCurve* curve, const AdistAisle* templ);
    ~AdistAisle() override;
    AdistAisle(const AdistAisle&) = delete;
    AdistAisle& operator=(const AdistAisle&) = delete;

    // The curve becomes the owned inner curve and gives the walkway its common properties.
    void setCurvePtr(AcDbCurve* curve);
    const AcDbCurve* curvePtr() const { return m_curve; }
    // The walkway takes every common property of the inner curve.
    void setProperties();

    Acad::ErrorStatus setylWidth(const double& width);
    Acad::ErrorStatus getylWidth(double& width) const;
    Acad::ErrorStatus sethlWidth(const double& width);
    Acad::ErrorStatus gethlWidth(double& width) const;

    // The four display curves into the list; drawn and deleted when a context is given. 0 when the inner
    // curve is too short to draw (under two vertices, or two within 0.0001), 1 otherwise.
    int AcGiFiler(AcGiWorldDraw* mode, AcDb::SaveType saveType, AcDbVoidPtrArray& curves) const;

    // Vertex operations on the inner lightweight polyline (nothing, eOk, for an inner curve of another class).
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    unsigned int numVerts() const;
    Acad::ErrorStatus removeLastPt();
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;

    // The layer setters: the inner curve first, then the walkway (hidden layers refused unless allowed).
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true) override;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
    void subList() const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

    Acad::ErrorStatus subGetGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const override;
    Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;

    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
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
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = false) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                        AcDbCurve*& projCrv) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<AcGePoint3d>& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus reverseCurve() override;

    // The walkway's own queries with 32-bit subentity markers; the host's forms (below) answer the same.
    virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                          AcArray<int>& gsMarkers) const;
    virtual Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                                AcDbIntArray& geomIds) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               int thisGsMarker, int otherGsMarker) const;
    virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, int thisGsMarker, int otherGsMarker) const;
    virtual Acad::ErrorStatus getSubentPathsAtGsMarker(int type, int gsMark, const AcGePoint3d& pickPoint,
                                                       const AcGeMatrix3d& viewXform, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                                       AcDbObjectId* entAndInsertStack = nullptr) const;
    virtual Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                       const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                                       int thisGsMarker, int otherGsMarker) const;
    virtual Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                       AcArray<AcGePoint3d>& points, int thisGsMarker,
                                                       int otherGsMarker) const;

    using AcDbCurve::getSubentPathsAtGsMarker;
    using AcDbCurve::subGetOsnapPoints;
    using AcDbCurve::subIntersectWith;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcArray<Adesk::GsMarker>& gsMarkers) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcArray<AcGePoint3d>& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
                                                  const AcGeMatrix3d& viewXform, int& numPaths,
                                                  AcDbFullSubentPath*& subentPaths, int numInserts,
                                                  AcDbObjectId* entAndInsertStack) const override;

private:
    // The inner curve as a lightweight polyline (null for another class).
    AcDbPolyline* polyline() const;
    // The curve wrapped as a walkway of these widths (null, the entity deleted, when it is no curve).
    AcDbEntity* wrap(AcDbEntity* curve) const;
    void wrapAll(AcDbVoidPtrArray& curves, int first) const;
    // The inner curve made from a filed class name: null for a name that is no registered curve class or
    // names the walkway itself.
    static AcDbCurve* makeInner(const ACHAR* className);
    void replaceInner(AcDbCurve* curve);

    AcDbCurve* m_curve = nullptr;
    double m_ylWidth = 20.0;
    double m_hlWidth = 2.0;
};
