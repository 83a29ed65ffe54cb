// Zph_Road: registration, construction, accessors, the centre path and the curve protocol it answers.
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/entities/RoadDrawing.h"

#include <cmath>

#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "ge/AcGeMatrix3d.h"

// Presents a road to the host as a curve by passing the curve calls on to an inner polyline, the
// centre path. The constructors allocate that path, so the forwarding calls use it without a null
// check, and the destructor frees it with the cached curves. Edits reach the path through set and
// AddPoint. The property setters write to both the path and the road, because setProperties copies
// the path's properties back over the road's, and the two must agree for that copy to change
// nothing unexpectedly. Separately, MarkRoadExploded and testfun share one flag that belongs to no
// single road.
ACRX_DXF_DEFINE_MEMBERS(Zph_Road, AcDbCurve, 25, 0, 0, VX_ROAD, VOMyElevDim)

Zph_Road::Zph_Road()
    : m_pPathLine(new AcDbPolyline()), m_pLeftHxLine(new AcDbPolyline()), m_pRightHxLine(new AcDbPolyline())
{
    // Runs on the member defaults from the header. The template constructor delegates here first
    // and so has to call it again once it has replaced the widths.
    GetRoadWidth();
}

// The template must not be null; the centre curve may be, which leaves the path empty. Bus-bay
// ids, the split id, the extend marks with their points, and the grip and xj types are not copied,
// so they start at their defaults. The end links are copied, so the new road names the same
// neighbours as the template. A setting added to the class has to be added to this list as well,
// or new roads silently fall back to its default.
Zph_Road::Zph_Road(const AcDbCurve* pCenter, const Zph_Road* pTemplate) : Zph_Road()
{
    const Zph_Road& t = *pTemplate;
    m_nZxColor = t.m_nZxColor;
    m_nXcdColor = t.m_nXcdColor;
    m_nRxdColor = t.m_nRxdColor;
    m_nHxColor = t.m_nHxColor;
    m_nLhdColor = t.m_nLhdColor;
    m_nXcdHatchColor = t.m_nXcdHatchColor;
    m_nRxdHatchColor = t.m_nRxdHatchColor;
    m_dStartRadius = t.m_dStartRadius;
    m_dEndRadius = t.m_dEndRadius;
    m_bStartLtArc = t.m_bStartLtArc;
    m_bStartRtArc = t.m_bStartRtArc;
    m_bEndLtArc = t.m_bEndLtArc;
    m_bEndRtArc = t.m_bEndRtArc;
    m_dStartLtRadius = t.m_dStartLtRadius;
    m_dStartRtRadius = t.m_dStartRtRadius;
    m_dEndLtRadius = t.m_dEndLtRadius;
    m_dEndRtRadius = t.m_dEndRtRadius;
    m_bModify = t.m_bModify;
    m_startLtId = t.m_startLtId;
    m_startRtId = t.m_startRtId;
    m_endLtId = t.m_endLtId;
    m_endRtId = t.m_endRtId;
    m_roadNameId = t.m_roadNameId;
    m_nBxLength = t.m_nBxLength;
    m_dLeftJdcWidth = t.m_dLeftJdcWidth;
    m_dRightJdcWidth = t.m_dRightJdcWidth;
    m_dLeftFJdcWidth = t.m_dLeftFJdcWidth;
    m_dRightFJdcWidth = t.m_dRightFJdcWidth;
    m_dLeftGreenWidth = t.m_dLeftGreenWidth;
    m_dRightGreenWidth = t.m_dRightGreenWidth;
    m_dMidGreenWidth = t.m_dMidGreenWidth;
    m_dLeftRxdWidth = t.m_dLeftRxdWidth;
    m_dRightRxdWidth = t.m_dRightRxdWidth;
    m_dLeftHxWidth = t.m_dLeftHxWidth;
    m_dRightHxWidth = t.m_dRightHxWidth;
    m_bzxx = t.m_bzxx;
    m_bbx = t.m_bbx;
    m_brxd = t.m_brxd;
    m_bhx = t.m_bhx;
    m_bDrawLhd = t.m_bDrawLhd;
    m_bHatch = t.m_bHatch;
    m_nBoardType = t.m_nBoardType;
    m_nType = t.m_nType;
    m_rcdId = t.m_rcdId;
    m_bHighlight = t.m_bHighlight;
    // This copies the vector, so a later change to one road's openings does not reach the other.
    m_fgDists = t.m_fgDists;
    // The delegated constructor already made this call, but with the default widths; it is
    // repeated now that the template's widths are in place.
    GetRoadWidth();
    if (pCenter != nullptr) m_pPathLine->copyFrom(pCenter);
    // Must follow the copy: the road takes its layer, colour and other entity properties from the
    // path, that is from the centre curve and not from the template.
    setProperties();
}

Zph_Road::~Zph_Road()
{
    // The cached curves are held as raw pointers, so clearing the vector alone would leak them.
    clearBxCurves();
    delete m_pLeftHxLine;
    delete m_pRightHxLine;
    delete m_pPathLine;
}

void Zph_Road::clearBxCurves()
{
    for (AcDbEntity* pEnt : m_bxCurves) delete pEnt;
    // Dropping the pointers right after deleting them lets the function be called again without
    // freeing anything twice.
    m_bxCurves.clear();
}

// Each line gives the class, value type, getter, setter and field. The type has to match both the
// field and the pair declared in the header. Getter spellings are irregular (NZxColor, nXcdColor,
// getXjType), so take them from the declaration.
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, NZxColor, setNZxColor, m_nZxColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::UInt16, nXcdColor, setNXcdColor, m_nXcdColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::UInt16, nRxdColor, setNRxdColor, m_nRxdColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::UInt16, nHxColor, setNHxColor, m_nHxColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, NLhdColor, setNLhdColor, m_nLhdColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, nXcdHatchColor, setNXcdHatchColor, m_nXcdHatchColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, nRxdHatchColor, setNRxdHatchColor, m_nRxdHatchColor)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bzxx, setBzxx, m_bzxx)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bbx, setBbx, m_bbx)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, brxd, setBrxd, m_brxd)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bhx, setBhx, m_bhx)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bDrawLhd, setBDrawLhd, m_bDrawLhd)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bHatch, setBHatch, m_bHatch)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dStartRadius, setDStartRadius, m_dStartRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dEndRadius, setDEndRadius, m_dEndRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dStartLtRadius, setDStartLtRadius, m_dStartLtRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dStartRtRadius, setDStartRtRadius, m_dStartRtRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dEndLtRadius, setDEndLtRadius, m_dEndLtRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dEndRtRadius, setDEndRtRadius, m_dEndRtRadius)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bStartLtArc, setBStartLtArc, m_bStartLtArc)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bStartRtArc, setBStartRtArc, m_bStartRtArc)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bEndLtArc, setBEndLtArc, m_bEndLtArc)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bEndRtArc, setBEndRtArc, m_bEndRtArc)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, startLtId, setStartLtId, m_startLtId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, startRtId, setStartRtId, m_startRtId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, endLtId, setEndLtId, m_endLtId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, endRtId, setEndRtId, m_endRtId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, roadNameId, setRoadNameId, m_roadNameId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, rcdId, setRcdId, m_rcdId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, AcDbObjectId, getSplitId, setSplitId, m_splitId)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dLeftJdcWidth, setDLeftJdcWidth, m_dLeftJdcWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dRightJdcWidth, setDRightJdcWidth, m_dRightJdcWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dLeftFJdcWidth, setDLeftFJdcWidth, m_dLeftFJdcWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dRightFJdcWidth, setDRightFJdcWidth, m_dRightFJdcWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dLeftGreenWidth, setDLeftGreenWidth, m_dLeftGreenWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dRightGreenWidth, setDRightGreenWidth, m_dRightGreenWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dMidGreenWidth, setDMidGreenWidth, m_dMidGreenWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dLeftRxdWidth, setDLeftRxdWidth, m_dLeftRxdWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dRightRxdWidth, setDRightRxdWidth, m_dRightRxdWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dLeftHxWidth, setDLeftHxWidth, m_dLeftHxWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, double, dRightHxWidth, setDRightHxWidth, m_dRightHxWidth)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::UInt16, nBoardType, setNBoardType, m_nBoardType)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, nType, setNType, m_nType)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, getXjType, setXjType, m_xjType)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, getStartExtend, setStartExtend, m_startExtend)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, getGripType, setGripType, m_gripType)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, getEndExtend, setEndExtend, m_endExtend)
STREETNET_DEFINE_ACCESSORS(Zph_Road, int, bModify, setBModify, m_bModify)
STREETNET_DEFINE_ACCESSORS(Zph_Road, Adesk::Int16, nBxLength, setNBxLength, m_nBxLength)

#undef ZPH_ROAD_DEFINE_ACCESSORS

Acad::ErrorStatus Zph_Road::getStartExtendPt(AcGePoint3d& value) const
{
    // Written by hand because the header declares only a getter for the two extend points, with no
    // setter to pair it with.
    assertReadEnabled();
    value = m_startExtendPt;
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::getEndExtendPt(AcGePoint3d& value) const
{
    assertReadEnabled();
    value = m_endExtendPt;
    return Acad::eOk;
}

// Centre path ------------------------------------------------------------------------------------------------

Acad::ErrorStatus Zph_Road::getPathLine(AcDbPolyline& pline) const
{
    assertReadEnabled();
    // The caller supplies the polyline and gets a copy in it, so editing the result does not
    // change the road; to put a changed path back, pass it to set.
    pline.copyFrom(m_pPathLine);
    return Acad::eOk;
}

// Works in two ways. An empty path takes over the whole source, and the road then adopts its
// properties. A path that already has vertices keeps its own properties, elevation and normal and
// receives only the source's points and bulges. A null, empty or non-lightweight source leaves the
// path as it was and still returns eOk, so the status does not tell the caller whether anything
// changed.
Acad::ErrorStatus Zph_Road::set(const AcDbCurve* pCurve)
{
    // Comes before any edit because the path is a private member in no drawing: the host learns of
    // the change, and records undo, through the road.
    assertWriteEnabled();
    const AcDbPolyline* pSource = AcDbPolyline::cast(pCurve);
    // Only a lightweight polyline's vertices can be taken over.
    if (pSource == nullptr || pSource->numVerts() == 0) return Acad::eOk;
    if (m_pPathLine->numVerts() == 0) {
        m_pPathLine->copyFrom(pSource);
        setProperties();
        return Acad::eOk;
    }
    while (m_pPathLine->numVerts() > 1) m_pPathLine->removeVertexAt(m_pPathLine->numVerts() - 1);
    // By now the path is cut back to vertex 0, which is overwritten instead of removed, and the
    // others are appended. With 5 old and 3 new vertices, 4 are removed, vertex 0 is reset and 1
    // and 2 are added. Points pass as 2D values in each polyline's own plane, so the source should
    // share the path's plane.
    AcGePoint2d pt;
    double bulge = 0.0;
    pSource->getPointAt(0, pt);
    pSource->getBulgeAt(0, bulge);
    m_pPathLine->setPointAt(0, pt);
    m_pPathLine->setBulgeAt(0, bulge);
    for (unsigned int i = 1; i < pSource->numVerts(); ++i) {
        pSource->getPointAt(i, pt);
        pSource->getBulgeAt(i, bulge);
        m_pPathLine->addVertexAt(i, pt, bulge);
    }
    return Acad::eOk;
}

// Inserts one vertex where the path passes closest to the given point. The point is first
// projected onto the path; then the segments are tried in order and the first that contains the
// projection is split. If none qualifies, the path stays unchanged and the caller is not told.
void Zph_Road::startEdit(AcDbPolyline*& pPline, AcGePoint3d point)
{
    assertWriteEnabled();
    if (pPline == nullptr || pPline->numVerts() < 2) return;
    AcGePoint3d x;
    // The false keeps the search on the path itself, so a point beyond an end projects onto the
    // end vertex, which the test below is meant to turn down.
    if (pPline->getClosestPointTo(point, x, false) != Acad::eOk) return;
    for (unsigned int j = 0; j + 1 < pPline->numVerts(); ++j) {
        AcGePoint3d a, b;
        pPline->getPointAt(j, a);
        pPline->getPointAt(j + 1, b);
        const AcGeVector3d v = b - a, w = x - a, u = b - x;
        const double lv = v.length(), lw = w.length(), lu = u.length();
        // The guard avoids dividing by zero when the segment has no length or the projection lies
        // on its first vertex.
        const double sine = (lv > 0.0 && lw > 0.0) ? v.crossProduct(w).length() / (lv * lw) : 0.0;
        // Here lw * sine is the distance of x from the chord, which must be under 5% of the chord
        // length, and x must be nearer to both ends than they are to each other. For a (0,0), b
        // (10,0) and x (4,0.3) the distance is 0.3 against a limit of 0.5, and 4.01 and 6.01 are
        // both below 10, so it passes. The strict comparisons refuse x on a vertex: at a, lu
        // equals lv; at b, lw equals lv. On an arc of bulge 0.2 over the same chord, the midpoint
        // is 1.0 away and is refused.
        if (0.05 * lv > lw * sine && lv > lw && lv > lu) {
            // The projection is in world coordinates, while addVertexAt expects 2D coordinates in
            // the polyline's own plane; without this step a path with a tilted normal would get a
            // misplaced vertex.
            AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(pPline->normal());
            AcGePoint3d local = x;
            local.transformBy(toPlane);
            // Index j + 1 places the vertex between the two ends of the tested segment. The return
            // that follows keeps it to one insertion per call.
            pPline->addVertexAt(j + 1, AcGePoint2d(local.x, local.y), 0.0);
            return;
        }
    }
}

Acad::ErrorStatus Zph_Road::AddPoint(AcGePoint3d point)
{
    // Returns eOk whether or not a vertex was inserted; compare the vertex count if that matters.
    startEdit(m_pPathLine, point);
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::SetRoadParam(CRoadParam param)
{
    // All the settings are overwritten at once, so a caller who wants to change one should fill
    // the others with the road's current values. Colours are narrowed to 16 bits: 252 survives,
    // but 65537 would be stored as 1 in an unsigned field.
    assertWriteEnabled();
    m_bzxx = param.bzxx;
    m_bbx = param.bbx;
    m_brxd = param.brxd;
    m_bhx = param.bhx;
    m_bDrawLhd = param.bDrawLhd;
    m_bHatch = param.bHatch;
    m_nZxColor = Adesk::Int16(param.nZxColor);
    m_nXcdColor = Adesk::UInt16(param.nXcdColor);
    m_nRxdColor = Adesk::UInt16(param.nRxdColor);
    m_nHxColor = Adesk::UInt16(param.nHxColor);
    m_nLhdColor = Adesk::Int16(param.nLhdColor);
    m_nXcdHatchColor = Adesk::Int16(param.nXcdHatchColor);
    m_nRxdHatchColor = Adesk::Int16(param.nRxdHatchColor);
    return Acad::eOk;
}

// Entity properties ------------------------------------------------------------------------------------------

Acad::ErrorStatus Zph_Road::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
    // The path is changed too, because setProperties later copies the path's properties onto the
    // road and would otherwise bring back the old colour. Only the road's status is returned.
    assertWriteEnabled();
    m_pPathLine->setColor(color, doSubents);
    return AcDbCurve::setColor(color, doSubents);
}

Acad::ErrorStatus Zph_Road::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    m_pPathLine->setColorIndex(color, true);
    return AcDbCurve::setColorIndex(color, doSubents);
}

Acad::ErrorStatus Zph_Road::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
    assertWriteEnabled();
    // A path in no drawing looks the name up in the road's drawing: give it the id the road resolves.
    Acad::ErrorStatus es = AcDbCurve::setLayer(newVal, doSubents, allowHiddenLayer);
    // The path follows only when the road accepted the name, so a refusal leaves both on their old
    // layer. Hidden layers are allowed here because the road's own call has already applied the
    // caller's flag.
    if (es == Acad::eOk) m_pPathLine->setLayer(layerId(), doSubents, true);
    return es;
}

Acad::ErrorStatus Zph_Road::setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
    assertWriteEnabled();
    // An id needs no lookup by name, so unlike the overload above the path can be set before the
    // road.
    m_pPathLine->setLayer(newVal, doSubents, allowHiddenLayer);
    return AcDbCurve::setLayer(newVal, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus Zph_Road::setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::setLinetype(newVal, doSubents);
    // As with the layer name, the road resolves the linetype first and the path receives the
    // resulting id.
    if (es == Acad::eOk) m_pPathLine->setLinetype(linetypeId(), doSubents);
    return es;
}

Acad::ErrorStatus Zph_Road::setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    m_pPathLine->setLinetype(newVal, doSubents);
    return AcDbCurve::setLinetype(newVal, doSubents);
}

Acad::ErrorStatus Zph_Road::setLinetypeScale(double newval, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    m_pPathLine->setLinetypeScale(newval, doSubents);
    return AcDbCurve::setLinetypeScale(newval, doSubents);
}

Acad::ErrorStatus Zph_Road::setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents)
{
    assertWriteEnabled();
    m_pPathLine->setLineWeight(newVal, doSubents);
    return AcDbCurve::setLineWeight(newVal, doSubents);
}

Acad::ErrorStatus Zph_Road::setProperties()
{
    assertWriteEnabled();
    // Copies in the opposite direction to the setters: from the path to the road. Any property set
    // on the road alone is lost here.
    setPropertiesFrom(m_pPathLine);
    return Acad::eOk;
}

// Curve protocol ---------------------------------------------------------------------------------------------

#define ZPH_ROAD_FORWARD(CALL)                                                                                         \
    assertReadEnabled();                                                                                               \
    return m_pPathLine->CALL

// The forwarding macro expands to two statements, the read check and the return, so it has to be
// the entire body of a function and cannot follow an unbraced if. Parameters, distances and points
// therefore all refer to the centre path, and errors are the polyline's own.
Adesk::Boolean Zph_Road::isClosed() const { ZPH_ROAD_FORWARD(isClosed()); }
Adesk::Boolean Zph_Road::isPeriodic() const { ZPH_ROAD_FORWARD(isPeriodic()); }
Adesk::Boolean Zph_Road::isPlanar() const { ZPH_ROAD_FORWARD(isPlanar()); }
Acad::ErrorStatus Zph_Road::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    ZPH_ROAD_FORWARD(getPlane(plane, planarity));
}
// Returning the result of a void call from a void function is legal C++, which lets the same macro
// serve here.
void Zph_Road::getEcs(AcGeMatrix3d& retVal) const { ZPH_ROAD_FORWARD(getEcs(retVal)); }
Acad::ErrorStatus Zph_Road::getStartParam(double& param) const { ZPH_ROAD_FORWARD(getStartParam(param)); }
Acad::ErrorStatus Zph_Road::getEndParam(double& param) const { ZPH_ROAD_FORWARD(getEndParam(param)); }
Acad::ErrorStatus Zph_Road::getStartPoint(AcGePoint3d& point) const { ZPH_ROAD_FORWARD(getStartPoint(point)); }
Acad::ErrorStatus Zph_Road::getEndPoint(AcGePoint3d& point) const { ZPH_ROAD_FORWARD(getEndPoint(point)); }
Acad::ErrorStatus Zph_Road::getPointAtParam(double param, AcGePoint3d& point) const
{
    ZPH_ROAD_FORWARD(getPointAtParam(param, point));
}
Acad::ErrorStatus Zph_Road::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    ZPH_ROAD_FORWARD(getParamAtPoint(point, param));
}
Acad::ErrorStatus Zph_Road::getDistAtParam(double param, double& dist) const
{
    ZPH_ROAD_FORWARD(getDistAtParam(param, dist));
}
Acad::ErrorStatus Zph_Road::getParamAtDist(double dist, double& param) const
{
    ZPH_ROAD_FORWARD(getParamAtDist(dist, param));
}
Acad::ErrorStatus Zph_Road::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    ZPH_ROAD_FORWARD(getDistAtPoint(point, dist));
}
Acad::ErrorStatus Zph_Road::getPointAtDist(double dist, AcGePoint3d& point) const
{
    ZPH_ROAD_FORWARD(getPointAtDist(dist, point));
}
Acad::ErrorStatus Zph_Road::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    ZPH_ROAD_FORWARD(getFirstDeriv(param, firstDeriv));
}
Acad::ErrorStatus Zph_Road::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    ZPH_ROAD_FORWARD(getFirstDeriv(point, firstDeriv));
}
Acad::ErrorStatus Zph_Road::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    ZPH_ROAD_FORWARD(getSecondDeriv(param, secDeriv));
}
Acad::ErrorStatus Zph_Road::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    ZPH_ROAD_FORWARD(getSecondDeriv(point, secDeriv));
}
Acad::ErrorStatus Zph_Road::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
    ZPH_ROAD_FORWARD(getClosestPointTo(givenPoint, pointOnCurve, extend));
}
Acad::ErrorStatus Zph_Road::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    ZPH_ROAD_FORWARD(getClosestPointTo(givenPoint, direction, pointOnCurve, extend));
}
Acad::ErrorStatus Zph_Road::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    ZPH_ROAD_FORWARD(getOrthoProjectedCurve(plane, projCrv));
}
Acad::ErrorStatus Zph_Road::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                              AcDbCurve*& projCrv) const
{
    ZPH_ROAD_FORWARD(getProjectedCurve(plane, projDir, projCrv));
}
Acad::ErrorStatus Zph_Road::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    // The offset is measured from the centre path, not from a kerb or another band edge, and the
    // results are plain curves, not roads.
    ZPH_ROAD_FORWARD(getOffsetCurves(offsetDist, offsetCurves));
}
Acad::ErrorStatus Zph_Road::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const
{
    ZPH_ROAD_FORWARD(getOffsetCurvesGivenPlaneNormal(normal, offsetDist, offsetCurves));
}
Acad::ErrorStatus Zph_Road::getSpline(AcDbSpline*& spline) const { ZPH_ROAD_FORWARD(getSpline(spline)); }
Acad::ErrorStatus Zph_Road::getArea(double& area) const { ZPH_ROAD_FORWARD(getArea(area)); }
Acad::ErrorStatus Zph_Road::extend(double newParam)
{
    // Written out instead of using the macro, because this call changes the path and needs the
    // road open for write.
    assertWriteEnabled();
    return m_pPathLine->extend(newParam);
}
Acad::ErrorStatus Zph_Road::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, AcArray<AcGePoint3d>& points,
                                          Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    // Only the centre path is tested, so an entity that crosses a band edge without reaching the
    // centre line gives no point.
    ZPH_ROAD_FORWARD(intersectWith(ent, intType, points, thisGsMarker, otherGsMarker));
}
Acad::ErrorStatus Zph_Road::intersectWith(const AcDbEntity* ent, AcDb::Intersect intType, const AcGePlane& projPlane,
                                          AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                          Adesk::GsMarker otherGsMarker) const
{
    ZPH_ROAD_FORWARD(intersectWith(ent, intType, projPlane, points, thisGsMarker, otherGsMarker));
}
Acad::ErrorStatus Zph_Road::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                     AcArray<Adesk::GsMarker>& gsMarkers) const
{
    ZPH_ROAD_FORWARD(getGsMarkersAtSubentPath(subPath, gsMarkers));
}
AcDbEntity* Zph_Road::subentPtr(const AcDbFullSubentPath& id) const { ZPH_ROAD_FORWARD(subentPtr(id)); }
Acad::ErrorStatus Zph_Road::getSubentPathsAtGsMarker(int type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
                                                     const AcGeMatrix3d& viewXform, int& numPaths,
                                                     AcDbFullSubentPath*& subentPaths, int numInserts,
                                                     AcDbObjectId* entAndInsertStack) const
{
    ZPH_ROAD_FORWARD(getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                              entAndInsertStack));
}

#undef ZPH_ROAD_FORWARD

// The box encloses the centre path alone. A straight path from (0,0) to (100,0) gives a box with
// no height in y, whatever the band widths are.
Acad::ErrorStatus Zph_Road::getGeomExtents(AcDbExtents& extents) const { return m_pPathLine->getGeomExtents(extents); }

namespace {

// The host's bounding-box intersection is protected; a class derived from the entity may name it for any entity.
struct BoxIntersector : AcDbEntity {
    using Plain = Acad::ErrorStatus (AcDbEntity::*)(const AcDbEntity*, AcDb::Intersect, AcArray<AcGePoint3d>&,
                                                    Adesk::GsMarker, Adesk::GsMarker) const;
    using OnPlane = Acad::ErrorStatus (AcDbEntity::*)(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                                      AcArray<AcGePoint3d>&, Adesk::GsMarker, Adesk::GsMarker) const;
    // Naming the function through the derived struct satisfies the protected access rule, while
    // the resulting pointer still has type member of AcDbEntity and so can be applied to the path.
    // The declared pointer type picks the overload. The struct serves only to hold these two
    // constants and is not instantiated.
    static constexpr Plain kPlain = &BoxIntersector::boundingBoxIntersectWith;
    static constexpr OnPlane kOnPlane = &BoxIntersector::boundingBoxIntersectWith;
};

}  // namespace

Acad::ErrorStatus Zph_Road::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                     AcArray<AcGePoint3d>& points, Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
    // The member pointer is applied to the path, so the path's bounding box is what meets the
    // other entity.
    return (m_pPathLine->*BoxIntersector::kPlain)(ent, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus Zph_Road::boundingBoxIntersectWith(const AcDbEntity* ent, AcDb::Intersect intType,
                                                     const AcGePlane& projPlane, AcArray<AcGePoint3d>& points,
                                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    return (m_pPathLine->*BoxIntersector::kOnPlane)(ent, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// Listing, highlight and notifications -----------------------------------------------------------------------

namespace {
// One value for the whole module, created on first use and reached only through this function. It
// records that a mark was made, not how many: two marks before a read count as one.
int& ExplodeFlag()
{
    static int flag = 0;
    return flag;
}
}  // namespace

void MarkRoadExploded() { ExplodeFlag() = 1; }

void Zph_Road::list() const
{
    assertReadEnabled();
    acutPrintf(L"\n                       DXFNAME: %ls", isA()->dxfName());
    ACHAR* layerName = layer();
    acutPrintf(L"\n                          图层: %ls", layerName ? layerName : L"");
    // The host hands over an allocated copy of the layer name, which the caller has to free; free
    // accepts null.
    free(layerName);
    // The stored value is one less than the number printed, so the default of 1 is listed as 2.
    acutPrintf(L"\n                      道路类型: %d块板道路", int(m_nBoardType) + 1);
    AcDbCurve::list();
}

Acad::ErrorStatus Zph_Road::Sethighlight(int on)
{
    // There is no write check, so the flag can be set on a road opened for read and leaves no undo
    // record. Nothing here asks for a redraw.
    m_bHighlight = on;
    return Acad::eOk;
}

int Zph_Road::testfun()
{
    // The value has to be saved before the reset. Any road can consume the mark: after one
    // MarkRoadExploded, the first road asked answers 1 and the next answers 0.
    const int flag = ExplodeFlag();
    ExplodeFlag() = 0;
    return flag;
}

void Zph_Road::DrawTree() {}

void Zph_Road::cancelled(const AcDbObject* dbObj)
{
    // This and the four handlers after it add only the notification check before the base class
    // runs, so the road has no reaction of its own here to changes in objects it watches.
    assertNotifyEnabled();
    AcDbCurve::cancelled(dbObj);
}
void Zph_Road::erased(const AcDbObject* dbObj, Adesk::Boolean erasing)
{
    assertNotifyEnabled();
    AcDbCurve::erased(dbObj, erasing);
}
void Zph_Road::goodbye(const AcDbObject* dbObj)
{
    assertNotifyEnabled();
    AcDbCurve::goodbye(dbObj);
}
void Zph_Road::modified(const AcDbObject* dbObj)
{
    assertNotifyEnabled();
    AcDbCurve::modified(dbObj);
}
void Zph_Road::modifiedGraphics(const AcDbEntity* dbEnt)
{
    assertNotifyEnabled();
    AcDbCurve::modifiedGraphics(dbEnt);
}
Acad::ErrorStatus Zph_Road::subErase(Adesk::Boolean erasing)
{
    // Also runs for unerase, with erasing false. The owned path and caches are left alone, so a
    // road brought back by undo still has its geometry.
    assertReadEnabled();
    return AcDbCurve::subErase(erasing);
}
