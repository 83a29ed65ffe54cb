// VOVOCarGang: data and editing, filing, drawing, in that order.
#include "streetnet/entities/VOVOCarGang.h"

#include <cmath>

#include "base/curve/PlineCleanup.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AdsCodes.h"
#include "streetnet/entities/CompanionFiling.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiWorldDraw.h"

// Draws a bus bay beside a road as two four-cornered outlines with optional solid fills, and files
// the values it is built from. A drawing goes from worldDraw to DrawFun, which takes the host
// road's edges, moves the insertion point onto the near one, cuts a stretch out of the near and
// outer edges and builds an outline along both. If the road or a later step fails, DrawFunSub
// draws a plain form from the dimensions alone. Both routes hand their polylines to drawOutline,
// which keeps them in m_outlines. Snaps, explode and GetAllBxCurve read that cache, so they show
// the bay as last drawn.
ACRX_DXF_DEFINE_MEMBERS(VOVOCarGang, AcDbEntity, 25, 0, 0, VX_CARGANG, VOMyElevDim)

VOVOCarGang::VOVOCarGang() = default;

VOVOCarGang::VOVOCarGang(const VOVOCarGang& other) : AcDbEntity() { *this = other; }

// Copies the bay's own values but not the AcDbEntity part, so layer, colour and similar properties
// of the target stay as they were; the copy constructor starts from a default base for the same
// reason. The outlines are raw pointers with one owner: sharing them would make two destructors
// delete the same polylines. A new persistent member has to be added here as well as in both DWG
// methods.
VOVOCarGang& VOVOCarGang::operator=(const VOVOCarGang& other)
{
    if (this == &other) return *this;
    m_dLength1 = other.m_dLength1;
    m_dLength2 = other.m_dLength2;
    m_dLength3 = other.m_dLength3;
    m_dWidth = other.m_dWidth;
    m_roadId = other.m_roadId;
    m_bLeft = other.m_bLeft;
    m_ptInsert = other.m_ptInsert;
    m_nXcdHatchColor = other.m_nXcdHatchColor;
    m_nRxdHatchColor = other.m_nRxdHatchColor;
    m_bHatch = other.m_bHatch;
    clearCache();
    return *this;
}

VOVOCarGang::~VOVOCarGang() { clearCache(); }

// The outlines are not database resident, so they are deleted directly instead of being closed.
// Emptying the vector afterwards leaves no dangling pointers for the snaps and makes a repeated
// call harmless.
void VOVOCarGang::clearCache()
{
    for (AcDbPolyline* pOutline : m_outlines) delete pOutline;
    m_outlines.clear();
}

STREETNET_DEFINE_ACCESSORS(VOVOCarGang, double, dLegnth1, setDLegnth1, m_dLength1)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, double, dLength2, setDLength2, m_dLength2)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, double, dLength3, setDLength3, m_dLength3)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, double, dWidth, setDWidth, m_dWidth)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, AcDbObjectId, roadId, setRoadId, m_roadId)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, int, bLeft, setBLeft, m_bLeft)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, AcGePoint3d, ptInsert, setPtInsert, m_ptInsert)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, Adesk::Int16, nXcdHatchColor, setNXcdHatchColor, m_nXcdHatchColor)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, Adesk::Int16, nRxdHatchColor, setNRxdHatchColor, m_nRxdHatchColor)
STREETNET_DEFINE_ACCESSORS(VOVOCarGang, int, bHatch, setBHatch, m_bHatch)

void VOVOCarGang::set(AcGePoint3d insert, double l1, double l2, double l3, double w)
{
    assertWriteEnabled();
    m_ptInsert = insert;
    m_dLength1 = l1;
    m_dLength2 = l2;
    m_dLength3 = l3;
    m_dWidth = w;
}

void VOVOCarGang::get(AcGePoint3d& insert, double& l1, double& l2, double& l3, double& w) const
{
    assertReadEnabled();
    insert = m_ptInsert;
    l1 = m_dLength1;
    l2 = m_dLength2;
    l3 = m_dLength3;
    w = m_dWidth;
}

Acad::ErrorStatus VOVOCarGang::setRoadIdNew(AcDbSoftPointerId id)
{
    // The centre path is handed over to this method, which deletes it below. An id that yields no
    // path leaves m_roadId as it was.
    AcDbCurve* pPath = nullptr;
    if (!dist_road_getCntPath(AcDbObjectId(id), pPath)) return Acad::eOk;
    AcGePoint3d onPath, start, end;
    // The search does not extend the path, so a point beyond an end is projected onto that end. A
    // bay 5 units past the end gets a distance of 0 from it, which is under 0.001, and the road is
    // refused.
    if (pPath->getClosestPointTo(m_ptInsert, onPath, false) == Acad::eOk && pPath->getStartPoint(start) == Acad::eOk &&
        pPath->getEndPoint(end) == Acad::eOk && onPath.distanceTo(start) >= 0.001 && onPath.distanceTo(end) >= 0.001) {
        // Write access is asserted here and not at the top, so a refused road does not mark the
        // bay as modified.
        assertWriteEnabled();
        m_roadId = id;
    }
    delete pPath;
    return Acad::eOk;
}

// Appends clones, which belong to the caller; the cached outlines stay with the bay and may be
// deleted by the next drawing.
void VOVOCarGang::GetAllBxCurve(AcDbVoidPtrArray& curves) const
{
    for (const AcDbPolyline* pOutline : m_outlines) curves.append(pOutline->clone());
}

Adesk::Boolean VOVOCarGang::isPlanar() const { return false; }

Acad::ErrorStatus VOVOCarGang::getPlane(AcGePlane&, AcDb::Planarity&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus VOVOCarGang::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                              AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The snaps are delegated to the cached polylines, so there are none until the bay has been
    // drawn.
    for (const AcDbPolyline* pOutline : m_outlines)
        pOutline->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

Acad::ErrorStatus VOVOCarGang::getGripPoints(AcArray<AcGePoint3d>& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
    assertReadEnabled();
    gripPoints.append(m_ptInsert);
    return Acad::eOk;
}

// The indices are ignored because getGripPoints offers a single grip. With a usable road, the next
// drawing projects the moved point back onto the near edge, so a drag across the road has no
// lasting effect.
Acad::ErrorStatus VOVOCarGang::moveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return transformBy(AcGeMatrix3d::translation(offset));
}

Acad::ErrorStatus VOVOCarGang::getStretchPoints(AcArray<AcGePoint3d>& stretchPoints) const
{
    assertReadEnabled();
    return AcDbEntity::getStretchPoints(stretchPoints);
}

Acad::ErrorStatus VOVOCarGang::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return AcDbEntity::moveStretchPointsAt(indices, offset);
}

// The dimensions are lengths along the road: only the insertion point moves.
Acad::ErrorStatus VOVOCarGang::transformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    m_ptInsert.transformBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus VOVOCarGang::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    GetAllBxCurve(entitySet);
    return Acad::eOk;
}

// Filing --------------------------------------------------------------------------------------------------------

namespace {
// Raise this when the record changes, and let dwgInFields branch on the version it reads; a record
// with a higher number than this is left to a proxy.
constexpr Adesk::UInt16 kBayVersion = 1;
}

Acad::ErrorStatus VOVOCarGang::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = DwgOutCompanion(this, filer, kBayVersion);
    if (es != Acad::eOk) return es;
    // The order and types of these items are the file format and must match the reads in
    // dwgInFields one for one.
    filer->writeDouble(m_dLength1);
    filer->writeDouble(m_dLength2);
    filer->writeDouble(m_dLength3);
    filer->writeDouble(m_dWidth);
    filer->writeSoftPointerId(m_roadId);
    filer->writeBoolean(m_bLeft);
    filer->writePoint3d(m_ptInsert);
    // The signed colour goes out as the same 16 bits and is cast back on reading: -1 is written as
    // 65535 and returns as -1.
    filer->writeUInt16(Adesk::UInt16(m_nXcdHatchColor));
    filer->writeUInt16(Adesk::UInt16(m_nRxdHatchColor));
    filer->writeBoolean(m_bHatch);
    return filer->filerStatus();
}

// The items are read into locals and taken over only when the whole record was there.
Acad::ErrorStatus VOVOCarGang::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = DwgInCompanion(this, filer, version);
    if (es != Acad::eOk) return es;
    if (version > kBayVersion) return Acad::eMakeMeProxy;
    // Version 0 carries no items to read here, so the bay keeps its current values.
    if (version == 0) return filer->filerStatus();
    double l1 = 0, l2 = 0, l3 = 0, w = 0;
    AcDbSoftPointerId road;
    Adesk::Boolean left = 0, hatch = 0;
    AcGePoint3d insert;
    Adesk::UInt16 xcd = 0, rxd = 0;
    filer->readDouble(&l1);
    filer->readDouble(&l2);
    filer->readDouble(&l3);
    filer->readDouble(&w);
    filer->readSoftPointerId(&road);
    filer->readBoolean(&left);
    filer->readPoint3d(&insert);
    filer->readUInt16(&xcd);
    filer->readUInt16(&rxd);
    filer->readBoolean(&hatch);
    // The filer holds on to its error, so one test after the reads covers them all. Nothing has
    // been assigned yet, and a broken record leaves the bay untouched.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_dLength1 = l1;
    m_dLength2 = l2;
    m_dLength3 = l3;
    m_dWidth = w;
    m_roadId = road;
    m_bLeft = left ? 1 : 0;
    m_ptInsert = insert;
    m_nXcdHatchColor = Adesk::Int16(xcd);
    m_nRxdHatchColor = Adesk::Int16(rxd);
    m_bHatch = hatch ? 1 : 0;
    return filer->filerStatus();
}

Acad::ErrorStatus VOVOCarGang::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return DxfOutCompanion(this, filer, L"VOVOCarGang", kBayVersion);
}

Acad::ErrorStatus VOVOCarGang::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return DxfInCompanion(this, filer, L"VOVOCarGang", kBayVersion);
}

// Drawing -------------------------------------------------------------------------------------------------------

Adesk::Boolean VOVOCarGang::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    // If CompanionDraws refuses, the cached outlines stay as they are. The return value tells the
    // host that no viewport-dependent drawing has to follow.
    if (CompanionDraws(mode)) DrawFun(mode, nullptr);
    return Adesk::kTrue;
}

Adesk::UInt32 VOVOCarGang::viewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

// Takes ownership of pOutline, so callers must not delete it afterwards. The layer is set after
// drawing, from the traits then in force, so that the cached copy and the clones made by explode
// carry it.
void VOVOCarGang::drawOutline(AcGiWorldDraw* mode, AcDbPolyline* pOutline)
{
    DrawPline(mode, pOutline);
    pOutline->setLayer(mode->subEntityTraits().layerId(), true, true);
    m_outlines.push_back(pOutline);
}

namespace {

// The four corners of an outline along a stretch: its ends and the points at L1 and len - L3 pushed out by W.
bool BuildOutline(const AcDbPolyline* pStretch, double l1, double l3, double w, bool left, AcDbPolyline*& pOutline,
                  AcGePoint3d pushed[2])
{
    double endParam = 0.0, len = 0.0;
    if (pStretch->getEndParam(endParam) != Acad::eOk || pStretch->getDistAtParam(endParam, len) != Acad::eOk)
        return false;
    // With L1 = 5, L2 = 10 and L3 = 5 the stretch is 20 long, and the points to push out lie at 5
    // and 20 - 5 = 15.
    const double at[2] = {l1, len - l3};
    for (int i = 0; i < 2; ++i) {
        AcGePoint3d pt;
        AcGeVector3d deriv;
        double param = 0.0;
        if (pStretch->getParamAtDist(at[i], param) != Acad::eOk || pStretch->getPointAtParam(param, pt) != Acad::eOk ||
            pStretch->getFirstDeriv(param, deriv) != Acad::eOk || deriv.isZeroLength())
            return false;
        // Turning the direction of travel by 90 degrees gives the left side: (1, 0) becomes (0,
        // 1). Normalizing is needed because the derivative's length is not 1 and w is a distance;
        // a zero derivative was rejected above.
        AcGeVector3d normal(-deriv.y, deriv.x, 0.0);
        normal.normalize();
        if (!left) normal = -normal;
        pushed[i] = pt + normal * w;
    }
    AcGePoint3d start, end;
    pStretch->getStartPoint(start);
    pStretch->getEndPoint(end);
    // Allocated after the last possible failure, so a false return leaves the caller's pointer
    // untouched. The segments are straight even where the stretch is curved.
    pOutline = new AcDbPolyline();
    const AcGePoint3d corners[4] = {start, pushed[0], pushed[1], end};
    for (unsigned int i = 0; i < 4; ++i) pOutline->addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    return true;
}

// The stretch of the edge from d - (L2/2 + L1) to d + L2/2 + L3 around the distance d; null when it leaves the
// edge or cannot be cut.
AcDbPolyline* CutStretch(AcDbPolyline* pEdge, double d, double l1, double l2, double l3)
{
    double endParam = 0.0, len = 0.0;
    if (pEdge->getEndParam(endParam) != Acad::eOk || pEdge->getDistAtParam(endParam, len) != Acad::eOk) return nullptr;
    // With d = 100 and lengths 5, 10 and 5 the stretch runs from 90 to 110. With d = 8 it would
    // start at -2 and is refused, which sends the whole bay to the stand-alone form.
    const double from = d - (l2 / 2 + l1), to = d + l2 / 2 + l3;
    // Written as a negated test so that a NaN distance is refused too.
    if (!(from >= 0.0 && to <= len)) return nullptr;
    AcGePoint3d a, b;
    if (pEdge->getPointAtDist(from, a) != Acad::eOk || pEdge->getPointAtDist(to, b) != Acad::eOk) return nullptr;
    AcDbPolyline* pStretch = nullptr;
    if (!dist_pl_getsubpl(pEdge, a, b, pStretch, 0)) return nullptr;
    return pStretch;
}

// A transient solid fill of the stretch continued by the pushed points and closed.
void FillStrip(AcGiWorldDraw* mode, const AcDbPolyline* pStretch, const AcGePoint3d pushed[2], Adesk::Int16 colour)
{
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    for (unsigned int i = 0; i < pStretch->numVerts(); ++i) {
        AcGePoint2d pt;
        double bulge = 0.0;
        pStretch->getPointAt(i, pt);
        pStretch->getBulgeAt(i, bulge);
        vertices.append(pt);
        // A bulge belongs to the segment that leaves its vertex. The last vertex of the stretch
        // now leads to a pushed point, so its segment has to be straight.
        bulges.append(i + 1 < pStretch->numVerts() ? bulge : 0.0);
    }
    // The second pushed point comes first because the boundary is walking back from the end of the
    // stretch; the other order would make the loop cross itself.
    vertices.append(AcGePoint2d(pushed[1].x, pushed[1].y));
    bulges.append(0.0);
    vertices.append(AcGePoint2d(pushed[0].x, pushed[0].y));
    bulges.append(0.0);
    AcDbHatch hatch;
    hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
    hatch.setNormal(AcGeVector3d(0, 0, 1));
    hatch.setElevation(0.0);
    hatch.setAssociative(true);
    hatch.appendLoop(AcDbHatch::kDefault, vertices, bulges);
    hatch.setColorIndex(Adesk::UInt16(colour));
    mode->geometry().draw(&hatch);
}

}  // namespace

void VOVOCarGang::DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd)
{
    // The old outlines go first, since both the road form and the stand-alone form append to the
    // cache.
    clearCache();
    // A bay without a road shows the stand-alone form rather than outlines collapsed at the origin.
    if (m_roadId.isNull()) {
        DrawFunSub(mode, vd);
        return;
    }
    Zph_Road* pRoad = nullptr;
    AcDbPolyline* edges[4] = {};
    // Once the road class is unregistered (the bays are turned into proxies after the roads) the road is no
    // road any more, and the host's typed open would not tell.
    if (Zph_Road::desc() == nullptr || acdbOpenObject(pRoad, m_roadId, AcDb::kForRead) != Acad::eOk) {
        DrawFunSub(mode, vd);
        return;
    }
    AcDbPolyline path;
    pRoad->getPathLine(path);
    pRoad->GetRoadWidth();
    pRoad->GetXcAndRx(&path, edges[0], edges[1], edges[2], edges[3]);
    pRoad->close();
    if (edges[0] == nullptr) {
        DrawFunSub(mode, vd);
        return;
    }
    // The chosen pair is cloned so that the four edges can then be deleted together, whichever
    // side is in use. Indices 0 and 2 serve the left side, 1 and 3 the right.
    AcDbPolyline* pNear = static_cast<AcDbPolyline*>((m_bLeft ? edges[0] : edges[1])->clone());
    AcDbPolyline* pOuter = static_cast<AcDbPolyline*>((m_bLeft ? edges[2] : edges[3])->clone());
    for (AcDbPolyline* pEdge : edges) delete pEdge;

    AcDbPolyline* stretches[2] = {};
    AcDbPolyline* outlines[2] = {};
    AcGePoint3d pushed[2][2];
    bool ok = false;
    AcGePoint3d onNear, onOuter;
    double d1 = 0.0, d2 = 0.0;
    if (pNear->getClosestPointTo(m_ptInsert, onNear, false) == Acad::eOk) {
        m_ptInsert = onNear;  // the bay sits on the kerb from now on
        // The two edges can differ in length, for instance in a bend, so the bay's position is
        // measured separately along both. The outer one starts from the point already moved onto
        // the near edge.
        ok = pNear->getDistAtPoint(onNear, d1) == Acad::eOk &&
             pOuter->getClosestPointTo(m_ptInsert, onOuter, false) == Acad::eOk &&
             pOuter->getDistAtPoint(onOuter, d2) == Acad::eOk;
    }
    if (ok) {
        stretches[0] = CutStretch(pNear, d1, m_dLength1, m_dLength2, m_dLength3);
        stretches[1] = CutStretch(pOuter, d2, m_dLength1, m_dLength2, m_dLength3);
        ok = stretches[0] && stretches[1];
    }
    // The loop stops at the first failure, so the first outline may exist while the second is
    // still null.
    for (int i = 0; ok && i < 2; ++i)
        ok = BuildOutline(stretches[i], m_dLength1, m_dLength3, m_dWidth, m_bLeft != 0, outlines[i], pushed[i]);
    if (ok) {
        // From here m_outlines owns both polylines, which is why only the failure branch deletes
        // them.
        for (AcDbPolyline* pOutline : outlines) drawOutline(mode, pOutline);
        if (m_bHatch) {
            FillStrip(mode, stretches[1], pushed[1], m_nRxdHatchColor);
            FillStrip(mode, stretches[0], pushed[0], m_nXcdHatchColor);
        }
    } else {
        for (AcDbPolyline* pOutline : outlines) delete pOutline;
    }
    for (AcDbPolyline* pStretch : stretches) delete pStretch;
    delete pNear;
    delete pOuter;
    // Runs last, after the temporaries are gone. Nothing has been drawn or cached on this path, so
    // the two forms cannot appear together.
    if (!ok) DrawFunSub(mode, vd);
}

void VOVOCarGang::DrawFunSub(AcGiWorldDraw* mode, AcGiViewportDraw*)
{
    // With the default sizes, the left side and the insertion point at the origin, the corners are
    // (-10, 0), (-5, 3.9), (5, 3.9) and (10, 0).
    const AcGeVector3d u(1, 0, 0), n = m_bLeft ? AcGeVector3d(0, 1, 0) : AcGeVector3d(0, -1, 0);
    const AcGePoint3d& p = m_ptInsert;
    const AcGePoint3d corners[4] = {p - u * (m_dLength2 / 2 + m_dLength1), p - u * (m_dLength2 / 2) + n * m_dWidth,
                                    p + u * (m_dLength2 / 2) + n * m_dWidth, p + u * (m_dLength2 / 2 + m_dLength3)};
    for (int k = 0; k < 2; ++k) {
        AcDbPolyline* pOutline = new AcDbPolyline();
        for (unsigned int i = 0; i < 4; ++i) {
            // The second outline is the first one shifted outwards by one width, here starting at
            // (-10, 3.9), and stands in for the strip along the outer edge.
            const AcGePoint3d c = corners[i] + n * (m_dWidth * k);
            pOutline->addVertexAt(i, AcGePoint2d(c.x, c.y));
        }
        drawOutline(mode, pOutline);
    }
}
