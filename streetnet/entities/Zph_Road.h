#pragma once
// Zph_Road ("VX_ROAD"): a road of the network, a curve whose geometry is its centre path and whose cross-section
// is a set of band widths on each side of it. The road owns its centre path, its two red-line caches and the edge
// curves of its last drawing; curves it hands out are copies the caller owns. The curve protocol is answered by
// the centre path, so host commands treat a road as its centre line.
#include "streetnet/entities/EntityAccessors.h"
#include "streetnet/StreetnetExport.h"
#include "db/AcDbCurve.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

#include <vector>

class AcDbPolyline;
class AcGiWorldDraw;
class AcGiViewportDraw;

// The 13 display settings of roads and bus bays, passed by value.
class STREETNET_EXPORT CRoadParam {
public:
    CRoadParam() = default;
    CRoadParam& operator=(const CRoadParam& other) = default;
    CRoadParam(const CRoadParam& other) = default;
    ~CRoadParam() {}

    int bzxx = 1;
    int bbx = 1;
    int brxd = 1;
    int bhx = 1;
    int bDrawLhd = 1;
    int bHatch = 0;
    int nZxColor = 1;
    int nXcdColor = 7;
    int nRxdColor = 252;
    int nHxColor = 1;
    int nLhdColor = 3;
    int nXcdHatchColor = 4;
    int nRxdHatchColor = 5;
};

// An accessor pair: the getter fills a reference (read access), the setter stores the value (write access).
class STREETNET_EXPORT Zph_Road : public AcDbCurve {
public:
    ACRX_DECLARE_MEMBERS(Zph_Road);

    Zph_Road();
    // A road on a copy of the centre curve (a lightweight polyline) with the template's settings.
    Zph_Road(const AcDbCurve* pCenter, const Zph_Road* pTemplate);
    ~Zph_Road() override;
    Zph_Road(const Zph_Road&) = delete;
    Zph_Road& operator=(const Zph_Road&) = delete;

    // Colours and display switches.
    STREETNET_ACCESSORS(Adesk::Int16, NZxColor, setNZxColor);
    STREETNET_ACCESSORS(Adesk::UInt16, nXcdColor, setNXcdColor);
    STREETNET_ACCESSORS(Adesk::UInt16, nRxdColor, setNRxdColor);
    STREETNET_ACCESSORS(Adesk::UInt16, nHxColor, setNHxColor);
    STREETNET_ACCESSORS(Adesk::Int16, NLhdColor, setNLhdColor);
    STREETNET_ACCESSORS(Adesk::Int16, nXcdHatchColor, setNXcdHatchColor);
    STREETNET_ACCESSORS(Adesk::Int16, nRxdHatchColor, setNRxdHatchColor);
    STREETNET_ACCESSORS(int, bzxx, setBzxx);
    STREETNET_ACCESSORS(int, bbx, setBbx);
    STREETNET_ACCESSORS(int, brxd, setBrxd);
    STREETNET_ACCESSORS(int, bhx, setBhx);
    STREETNET_ACCESSORS(int, bDrawLhd, setBDrawLhd);
    STREETNET_ACCESSORS(int, bHatch, setBHatch);

    // Ends: joint radii, corner radii, arc switches and links.
    STREETNET_ACCESSORS(double, dStartRadius, setDStartRadius);
    STREETNET_ACCESSORS(double, dEndRadius, setDEndRadius);
    STREETNET_ACCESSORS(double, dStartLtRadius, setDStartLtRadius);
    STREETNET_ACCESSORS(double, dStartRtRadius, setDStartRtRadius);
    STREETNET_ACCESSORS(double, dEndLtRadius, setDEndLtRadius);
    STREETNET_ACCESSORS(double, dEndRtRadius, setDEndRtRadius);
    STREETNET_ACCESSORS(int, bStartLtArc, setBStartLtArc);
    STREETNET_ACCESSORS(int, bStartRtArc, setBStartRtArc);
    STREETNET_ACCESSORS(int, bEndLtArc, setBEndLtArc);
    STREETNET_ACCESSORS(int, bEndRtArc, setBEndRtArc);
    STREETNET_ACCESSORS(AcDbObjectId, startLtId, setStartLtId);
    STREETNET_ACCESSORS(AcDbObjectId, startRtId, setStartRtId);
    STREETNET_ACCESSORS(AcDbObjectId, endLtId, setEndLtId);
    STREETNET_ACCESSORS(AcDbObjectId, endRtId, setEndRtId);
    STREETNET_ACCESSORS(AcDbObjectId, roadNameId, setRoadNameId);
    STREETNET_ACCESSORS(AcDbObjectId, rcdId, setRcdId);
    STREETNET_ACCESSORS(AcDbObjectId, getSplitId, setSplitId);

    // Band widths.
    STREETNET_ACCESSORS(double, dLeftJdcWidth, setDLeftJdcWidth);
    STREETNET_ACCESSORS(double, dRightJdcWidth, setDRightJdcWidth);
    STREETNET_ACCESSORS(double, dLeftFJdcWidth, setDLeftFJdcWidth);
    STREETNET_ACCESSORS(double, dRightFJdcWidth, setDRightFJdcWidth);
    STREETNET_ACCESSORS(double, dLeftGreenWidth, setDLeftGreenWidth);
    STREETNET_ACCESSORS(double, dRightGreenWidth, setDRightGreenWidth);
    STREETNET_ACCESSORS(double, dMidGreenWidth, setDMidGreenWidth);
    STREETNET_ACCESSORS(double, dLeftRxdWidth, setDLeftRxdWidth);
    STREETNET_ACCESSORS(double, dRightRxdWidth, setDRightRxdWidth);
    STREETNET_ACCESSORS(double, dLeftHxWidth, setDLeftHxWidth);
    STREETNET_ACCESSORS(double, dRightHxWidth, setDRightHxWidth);
    STREETNET_ACCESSORS(Adesk::UInt16, nBoardType, setNBoardType);
    STREETNET_ACCESSORS(Adesk::Int16, nType, setNType);

    // Marks the editing commands leave for the network repair at command end.
    STREETNET_ACCESSORS(Adesk::Int16, getXjType, setXjType);
    STREETNET_ACCESSORS(int, getStartExtend, setStartExtend);
    Acad::ErrorStatus getStartExtendPt(AcGePoint3d& value) const;
    STREETNET_ACCESSORS(Adesk::Int16, getGripType, setGripType);
    STREETNET_ACCESSORS(int, getEndExtend, setEndExtend);
    Acad::ErrorStatus getEndExtendPt(AcGePoint3d& value) const;
    STREETNET_ACCESSORS(int, bModify, setBModify);
    STREETNET_ACCESSORS(Adesk::Int16, nBxLength, setNBxLength);

    // Centre path.
    Acad::ErrorStatus getPathLine(AcDbPolyline& pline) const;
    Acad::ErrorStatus set(const AcDbCurve* pCurve);
    void startEdit(AcDbPolyline*& pPline, AcGePoint3d point);
    Acad::ErrorStatus AddPoint(AcGePoint3d point);

    Acad::ErrorStatus SetRoadParam(CRoadParam param);

    // Entity properties go to the centre path first, then to the road.
    Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                               bool allowHiddenLayer = false) override;
    Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true) override;
    // The road takes every entity property from its centre path.
    Acad::ErrorStatus setProperties();

    // Curve protocol, answered by the centre path.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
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
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getArea(double& area) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcArray<AcGePoint3d>& points,
                                    Adesk::GsMarker thisGsMarker = 0, Adesk::GsMarker otherGsMarker = 0) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                    AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const override;
    Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                               AcArray<Adesk::GsMarker>& gsMarkers) const override;
    AcDbEntity* subentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus getSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
                                               const AcGeMatrix3d& viewXform, int& numPaths,
                                               AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                               AcDbObjectId* entAndInsertStack = nullptr) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;

    // Cross-section offsets and edge curves.
    void GetRoadWidth();
    void GetRoadWidth(double& leftXc, double& rightXc, double& leftRx, double& rightRx);
    void GetRoadWidth(double& leftXc, double& rightXc, double& leftRx, double& rightRx, double& leftHx,
                      double& rightHx);
    int GetHx(const AcDbPolyline* pPath, AcDbPolyline*& pLeftHx, AcDbPolyline*& pRightHx);
    int GetXcAndRx(const AcDbPolyline* pPath, AcDbPolyline*& pLeftXc, AcDbPolyline*& pRightXc, AcDbPolyline*& pLeftRx,
                   AcDbPolyline*& pRightRx);
    Acad::ErrorStatus GetAllBxCurve(AcDbVoidPtrArray& curves) const;
    Acad::ErrorStatus GetArcCurve(AcDbVoidPtrArray& curves) const;
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                     AcDbIntArray& geomIds) const override;
    // The distances along the polyline of the closest points to the curve's ends, smaller first.
    void GetNearPt(const AcDbCurve* pCurve, const AcDbPolyline* pPline, double& d1, double& d2) const;

    // Editing, splitting, bus bays and belt openings.
    Acad::ErrorStatus getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getSplitCurves(const AcArray<double>& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcArray<AcGePoint3d>& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    void addCg(AcDbObjectId id);
    void setCgIds(AcDbObjectIdArray ids);
    void getCg(AcDbObjectIdArray& ids) const;
    int JudgeEntIsSelect(AcDbObjectId id) const;
    Acad::ErrorStatus AddFgDists(double start, double end);
    // The opening list (pairs of fractions of the path's length).
    const std::vector<double>& fgDists() const { return m_fgDists; }

    // Filing.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;

    // Drawing.
    Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd);
    // One belt along the centre curve between the distances, with the road's openings left out.
    Acad::ErrorStatus DrawLhdFun2(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pCenter, double offset,
                                  double width, double from, double to);
    // One uninterrupted belt piece, capped at ends that are no joint.
    Acad::ErrorStatus DrawLhdFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pCenter, double offset,
                                 double width, double from, double to);
    // One belt along a joint's centre-line arc (no caps).
    Acad::ErrorStatus DrawLhdFun1(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pArc, double offset,
                                  double width);
    // Joins the f1 end of line to other offset by d2 with an arc of radius r (line trimmed to it), drawn in the
    // colour of its line class (0 centre, 1 kerb, 2 sidewalk edge, 3 red line) and cached with the code;
    // eInvalidInput when the two cannot be joined.
    Acad::ErrorStatus AngleLineNew(AcDbPolyline*& line, AcDbPolyline* other, int f1, int f2, double d1, double d2,
                                   AcGiWorldDraw* mode, AcGiViewportDraw* vd, double r, int code, int lineClass);
    // The same for kerb lines and sidewalk edges, a straight chamfer when arcFlag is 0; piece receives the cached
    // arc (keepCopy), otherEdge the neighbour's offset edge (the caller's).
    Acad::ErrorStatus AngleLine(AcDbPolyline*& line, AcDbPolyline* other, int f1, int f2, double d1, double d2,
                                AcGiWorldDraw* mode, AcGiViewportDraw* vd, double r, int side, int keepCopy,
                                int arcFlag, AcDbPolyline*& piece, AcDbPolyline*& otherEdge, int kerbClass, int code);
    // A solid fill of the closed outline, cached with the edge type.
    Acad::ErrorStatus HatchRoad(AcGiWorldDraw* mode, AcDbPolyline*& pOutline, int colour, int type);
    // The end-left corner's kerb and sidewalk-edge fillets of the two right side lines as the road's own drawing
    // builds them (lines trimmed in place, nothing drawn or cached); the arcs are the caller's, null where none was
    // made. 0 when the corner has no usable neighbour.
    int FilletEndLeftCorner(AcDbPolyline*& rightKerb, AcDbPolyline*& rightWalk, AcDbPolyline*& kerbArc,
                            AcDbPolyline*& walkArc);
    Acad::ErrorStatus HatchRoad(AcDbCurve* pFirst, AcDbCurve* pSecond, AcGiWorldDraw* mode, int type);
    // The side lines with the gaps the bus bays cut, and the belts interrupted over the bays; answers 1.
    int DrawCgFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd, double from, double endTrim, AcDbPolyline* pLeftXc,
                  AcDbPolyline* pRightXc, AcDbPolyline* pLeftRx, AcDbPolyline* pRightRx, int marked);
    void list() const override;
    // The run-time highlight flag (not filed): the road draws highlighted while it is set.
    Acad::ErrorStatus Sethighlight(int on = 1);
    // The module-wide explode flag, cleared by reading it.
    int testfun();
    void DrawTree();

    // Notifications, forwarded to the host's object implementation.
    void cancelled(const AcDbObject* dbObj) override;
    void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
    void goodbye(const AcDbObject* dbObj) override;
    void modified(const AcDbObject* dbObj) override;
    void modifiedGraphics(const AcDbEntity* dbEnt) override;
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

    // The host's bounding-box intersection of the centre path with the other entity.
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const;
    Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                               const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                               Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;

private:
    void* operator new[](size_t) noexcept { return nullptr; }
    void clearBxCurves();
    // Appends a copy of a cached curve (tagged by the drawing) to the list.
    void cacheCurve(const AcDbEntity* pEnt);
    void drawSideLines(AcGiWorldDraw* mode, AcDbPolyline* lines[4], bool marked);
    void drawBelts(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pCenter, double from, double to);
    void drawArcBelts(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pArc);
    // The four side lines of one drawing, shaped at the ends in place.
    struct SideLines {
        AcDbPolyline* leftKerb;
        AcDbPolyline* leftWalk;
        AcDbPolyline* rightKerb;
        AcDbPolyline* rightWalk;
    };
    Acad::ErrorStatus filletLine(AcDbPolyline*& line, const AcDbPolyline* other, int f1, int f2, double d1, double d2,
                                 double r, AcDbPolyline*& arc, AcDbPolyline** otherEdge);
    void shapeEnds(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre);
    // What a corner towards a linked neighbour needs: the neighbour's centre path (the caller deletes it), which
    // of its ends meets this road, its signed offsets, the radius, the arc flag and the inner-corner sign.
    struct CornerFit {
        AcDbPolyline* pOther = nullptr;
        int otherAtStart = 0;
        bool leftSide = false;
        double radius = 0.0, k = 0.0, e = 0.0, h = 0.0, s = 1.0, wS = 0.0, wH = 0.0;
        int arcFlag = 1;
    };
    bool cornerFit(const AcDbPolyline* pCentre, bool atStart, bool leftLink, CornerFit& fit) const;
    void filletCorner(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre,
                      bool atStart, bool leftLink);
    void shapeJoint(AcGiWorldDraw* mode, AcGiViewportDraw* vd, SideLines& lines, const AcDbPolyline* pCentre,
                    bool atStart);
    // Tags the new piece, draws it in the current colour and keeps it in the cached list.
    void drawCached(AcGiWorldDraw* mode, AcDbPolyline* pPline, int type);
    // An end whose two links name the same road continues into it.
    bool isStartJoint() const;
    bool isEndJoint() const;

    Adesk::Int16 m_nZxColor = 1;
    Adesk::UInt16 m_nXcdColor = 7;
    Adesk::UInt16 m_nRxdColor = 252;
    Adesk::UInt16 m_nHxColor = 1;
    Adesk::Int16 m_nLhdColor = 3;
    Adesk::Int16 m_nXcdHatchColor = 256;
    Adesk::Int16 m_nRxdHatchColor = 256;
    double m_dStartRadius = 25.0;
    double m_dEndRadius = 25.0;
    double m_dStartLtRadius = 15.0;
    double m_dStartRtRadius = 15.0;
    double m_dEndLtRadius = 15.0;
    double m_dEndRtRadius = 15.0;
    int m_bStartLtArc = 1;
    int m_bStartRtArc = 1;
    int m_bEndLtArc = 1;
    int m_bEndRtArc = 1;
    AcDbObjectId m_startLtId;
    AcDbObjectId m_startRtId;
    AcDbObjectId m_endLtId;
    AcDbObjectId m_endRtId;
    AcDbObjectId m_roadNameId;
    AcDbObjectId m_rcdId;
    AcDbObjectId m_splitId;
    AcDbObjectId m_reserved[4];
    double m_dLeftJdcWidth = 6.0;
    double m_dRightJdcWidth = 6.0;
    double m_dLeftFJdcWidth = 6.0;
    double m_dRightFJdcWidth = 6.0;
    double m_dLeftGreenWidth = 2.0;
    double m_dRightGreenWidth = 2.0;
    double m_dMidGreenWidth = 2.0;
    double m_dLeftRxdWidth = 2.0;
    double m_dRightRxdWidth = 2.0;
    double m_dLeftHxWidth = 1.0;
    double m_dRightHxWidth = 1.0;
    Adesk::UInt16 m_nBoardType = 1;
    Adesk::Int16 m_nType = -1;
    int m_bzxx = 1;
    int m_bbx = 1;
    int m_brxd = 1;
    int m_bhx = 1;
    int m_bDrawLhd = 1;
    int m_bHatch = 0;
    Adesk::Int16 m_xjType = -1;
    int m_startExtend = 0;
    AcGePoint3d m_startExtendPt;
    Adesk::Int16 m_gripType = -1;
    int m_endExtend = 0;
    AcGePoint3d m_endExtendPt;
    int m_bModify = 0;
    Adesk::Int16 m_nBxLength = 0;
    int m_bHighlight = 0;

    // The bus-bay list and the belt openings; their counts are the vectors' sizes.
    AcDbObjectIdArray m_cgIds;
    std::vector<double> m_fgDists;

    AcDbPolyline* m_pPathLine = nullptr;
    AcDbPolyline* m_pLeftHxLine = nullptr;
    AcDbPolyline* m_pRightHxLine = nullptr;
    std::vector<AcDbEntity*> m_bxCurves;  // curves and hatches

    double m_dLeftXcOffset = 0.0;
    double m_dRightXcOffset = 0.0;
    double m_dLeftRxOffset = 0.0;
    double m_dRightRxOffset = 0.0;
    double m_dLeftHxOffset = 0.0;
    double m_dRightHxOffset = 0.0;
};

#undef ZPH_ROAD_ACCESSORS

// A neighbour's four links, a copy of its centre path (owned by the caller) and its six cumulative offsets; the
// outputs stay as they were when the road cannot be opened.
STREETNET_EXPORT void GetRoadAtt(AcDbObjectId roadId, AcDbObjectId& startLt, AcDbObjectId& startRt, AcDbObjectId& endLt,
                                 AcDbObjectId& endRt, AcDbPolyline*& pPath, double& leftXc, double& rightXc,
                                 double& leftRx, double& rightRx, double& leftHx, double& rightHx);
