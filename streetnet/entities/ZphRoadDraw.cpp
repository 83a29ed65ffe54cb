// Zph_Road drawing: the edge lines built afresh at every regeneration, drawn with the road's colours and
// switches, and kept in the cached list that explode, GetAllBxCurve and the snaps read.
#include <algorithm>
#include <cmath>

#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/NetworkEdit.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/AcGiWorldDraw.h"

Adesk::Boolean Zph_Road::worldDraw(AcGiWorldDraw* mode)
{
    assertReadEnabled();
    if (mode->regenAbort()) return Adesk::kTrue;
    const AcGiRegenType type = mode->regenType();
    if (type == kAcGiStandardDisplay && NetworkEditScope::Active() && !objectId().isNull()) {
        NetworkEditScope::PutOff(objectId());
        return Adesk::kTrue;
    }
    if (type >= kAcGiStandardDisplay && type <= kAcGiSaveWorldDrawForProxy) DrawFun(mode, nullptr);
    return Adesk::kTrue;
}

void Zph_Road::drawSideLines(AcGiWorldDraw* mode, AcDbPolyline* lines[4], bool marked)
{
    // lines: left kerb, left sidewalk edge, right kerb, right sidewalk edge.
    const int shown[4] = {m_bbx, m_brxd, m_bbx, m_brxd};
    for (int i = 0; i < 4; ++i) {
        if (!shown[i]) continue;
        const bool left = i < 2;
        const bool kerb = i % 2 == 0;
        mode->subEntityTraits().setColor(marked ? (left ? 5 : 6) : (kerb ? m_nXcdColor : m_nRxdColor));
        DrawPline(mode, lines[i]);
    }
    mode->subEntityTraits().setColor(256);
}

namespace {

bool NamesLiveBay(AcDbObjectId id)
{
    VOVOCarGang* pBay = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(pBay, id, AcDb::kForRead);
    if (es == Acad::eOk) pBay->close();
    return KeepsBayId(id, es);
}

double PathLength(const AcDbPolyline* pPath) { return pPath->numVerts() < 2 ? 0.0 : CurveLength(pPath); }

}  // namespace

Acad::ErrorStatus Zph_Road::DrawFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd)
{
    const bool marked = m_bHighlight != 0 || mode->isDragging();
    // A centre line too short (or not finite) to offset is all there is to draw.
    if (!(PathLength(m_pPathLine) >= 0.001)) {
        DrawPline(mode, m_pPathLine);
        return Acad::eOk;
    }
    clearBxCurves();
    GetRoadWidth();
    AcDbPolyline* lines[4] = {};  // left kerb, left sidewalk edge, right kerb, right sidewalk edge
    if (!GetXcAndRx(m_pPathLine, lines[0], lines[2], lines[1], lines[3])) {
        DrawPline(mode, m_pPathLine);
        return Acad::eOk;
    }
    const int types[4] = {3, 2, 5, 6};
    const Adesk::UInt16 colours[4] = {2, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        SetBxType(lines[i], types[i]);
        lines[i]->setColorIndex(colours[i]);
    }

    // The ends shaped towards the linked neighbours; the centre line comes back from this copy at the end.
    AcDbPolyline* pCentreBefore = static_cast<AcDbPolyline*>(m_pPathLine->clone());
    SideLines sides{lines[0], lines[1], lines[2], lines[3]};
    shapeEnds(mode, vd, sides, pCentreBefore);

    // Bus bays: ids that name no bay any more leave the list for good; proxies of newer bays stay.
    for (int i = m_cgIds.length() - 1; i >= 0; --i)
        if (!NamesLiveBay(m_cgIds[i])) m_cgIds.removeAt(i);
    const bool withBays = !m_cgIds.isEmpty();
    if (!withBays)
        for (AcDbPolyline* pLine : lines) cacheCurve(pLine);

    if (m_bHatch) {
        AcDbPolyline *pCarriageway = nullptr, *pLeftBand = nullptr, *pRightBand = nullptr;
        if (BuildRoadOutline(this, pCarriageway, pLeftBand, pRightBand, 0)) {
            HatchRoad(mode, pCarriageway, m_nXcdHatchColor, 9);
            HatchRoad(mode, pLeftBand, m_nRxdHatchColor, 10);
            HatchRoad(mode, pRightBand, m_nRxdHatchColor, 10);
        }
        delete pCarriageway;
        delete pLeftBand;
        delete pRightBand;
    }
    if (!withBays) drawSideLines(mode, lines, marked);

    // The stretch of the centre line along which all four side lines run.
    AcDbPolyline* pCentre = static_cast<AcDbPolyline*>(m_pPathLine->clone());
    double from = 0.0, to = PathLength(pCentre);
    for (AcDbPolyline* pLine : lines) {
        double d1 = 0.0, d2 = 0.0;
        GetNearPt(pLine, pCentre, d1, d2);
        from = std::max(from, d1);
        to = std::min(to, d2);
    }
    if (withBays)
        DrawCgFun(mode, vd, from, PathLength(pCentre) - to, lines[0], lines[2], lines[1], lines[3], marked);
    else if (m_bDrawLhd)
        drawBelts(mode, vd, pCentre, from, to);
    delete pCentre;
    for (AcDbPolyline* pLine : lines) delete pLine;

    mode->subEntityTraits().setColor(Adesk::UInt16(m_nZxColor));
    if (m_bzxx) DrawPline(mode, m_pPathLine);
    m_pPathLine->copyFrom(pCentreBefore);
    delete pCentreBefore;

    const double widths[2] = {m_dLeftHxWidth, m_dRightHxWidth};
    AcDbPolyline* redLines[2] = {m_pLeftHxLine, m_pRightHxLine};
    for (int i = 0; i < 2; ++i) {
        if (!(widths[i] > 0.0)) continue;
        mode->subEntityTraits().setColor(m_nHxColor);
        if (m_bhx) DrawPline(mode, redLines[i]);
        cacheCurve(redLines[i]);
        redLines[i]->setColorIndex(i == 0 ? 0 : 5);
    }
    mode->subEntityTraits().setColor(256);
    return Acad::eOk;
}

void Zph_Road::GetNearPt(const AcDbCurve* pCurve, const AcDbPolyline* pPline, double& d1, double& d2) const
{
    AcGePoint3d start, end, onStart, onEnd;
    pCurve->getStartPoint(start);
    pCurve->getEndPoint(end);
    pPline->getClosestPointTo(start, onStart, false);
    pPline->getClosestPointTo(end, onEnd, false);
    pPline->getDistAtPoint(onStart, d1);
    pPline->getDistAtPoint(onEnd, d2);
    if (d1 > d2) std::swap(d1, d2);
}
