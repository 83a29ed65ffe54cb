// Zph_Road: green belts (two lines at half the belt's width about its axis, half-circle caps at free ends)
// and solid hatches of the road's bands. Every piece drawn goes into the cached list.
#include <algorithm>
#include <cmath>

#include "base/curve/PlineCleanup.h"
#include "base/curve/VertsAndBulges.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbHatch.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/AcGiWorldDraw.h"

namespace {

// The part of the polyline between the distances a < b, or null.
AcDbPolyline* Stretch(const AcDbPolyline* pPline, double a, double b)
{
    // The !(a < b) test turns away empty and reversed spans, and a distance at which the polyline
    // has no point fails in getPointAtDist; both give null. The piece is cut from a clone because
    // pPline is const here, and it belongs to the caller.
    AcGePoint3d pa, pb;
    if (!(a < b) || pPline->getPointAtDist(a, pa) != Acad::eOk || pPline->getPointAtDist(b, pb) != Acad::eOk)
        return nullptr;
    AcDbPolyline* pCopy = static_cast<AcDbPolyline*>(pPline->clone());
    AcDbPolyline* pPiece = nullptr;
    dist_pl_getsubpl(pCopy, pa, pb, pPiece, 0);
    delete pCopy;
    return pPiece;
}

}  // namespace

// Both links of the start naming the same road make it a joint. There shapeJoint runs the lines on
// into the neighbour, so DrawLhdFun lets the belt reach the curve's start and leaves out the cap.
bool Zph_Road::isStartJoint() const { return !m_startLtId.isNull() && m_startLtId == m_startRtId; }
bool Zph_Road::isEndJoint() const { return !m_endLtId.isNull() && m_endLtId == m_endRtId; }

void Zph_Road::drawCached(AcGiWorldDraw* mode, AcDbPolyline* pPline, int type)
{
    // The polyline passes to m_bxCurves here, so callers must not delete it afterwards. The colour
    // is not set here; it has to be on the traits before the call.
    SetBxType(pPline, type);
    DrawPline(mode, pPline);
    m_bxCurves.push_back(pPline);
}

// The openings are fractions of the road's own centre path: each is found at its place on the path and then
// on the curve drawn along, so a trimmed copy or a piece between bays has its gaps where the road has them.
Acad::ErrorStatus Zph_Road::DrawLhdFun2(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pCenter, double offset,
                                        double width, double from, double to)
{
    if (m_fgDists.empty()) return DrawLhdFun(mode, vd, pCenter, offset, width, from, to);
    const double pathLength = CurveLength(m_pPathLine);
    std::vector<std::pair<double, double>> gaps;
    // The fractions are read in pairs, one pair per opening, and an odd last value is ignored.
    // With a path of 100, the pair 0.2 and 0.3 looks up the points at 20 and 30.
    for (size_t i = 0; i + 1 < m_fgDists.size(); i += 2) {
        double at[2] = {};
        bool found = true;
        for (int k = 0; k < 2 && found; ++k) {
            AcGePoint3d onPath, onCurve;
            found = m_pPathLine->getPointAtDist(m_fgDists[i + k] * pathLength, onPath) == Acad::eOk &&
                    pCenter->getClosestPointTo(onPath, onCurve, false) == Acad::eOk &&
                    pCenter->getDistAtPoint(onCurve, at[k]) == Acad::eOk;
        }
        // The two distances are put in ascending order, since the loop below takes first as the
        // near end of the gap. A pair with an end that could not be located leaves no gap.
        if (found) gaps.emplace_back(std::min(at[0], at[1]), std::max(at[0], at[1]));
    }
    // Sorting lets one pass with a moving start handle gaps that overlap or lie inside one
    // another. With from 5, to 95 and the gaps 20 to 30 and 25 to 40, the pieces drawn are 5 to 20
    // and 40 to 95.
    std::sort(gaps.begin(), gaps.end());
    double start = from;
    for (const auto& gap : gaps) {
        if (gap.first > start)
            if (AcDbPolyline* pPiece = Stretch(pCenter, start, std::min(gap.first, to))) {
                DrawLhdFun(mode, vd, pPiece, offset, width, 0.0, CurveLength(pPiece));
                delete pPiece;
            }
        // The maximum keeps start from moving back when a later gap ends inside an earlier one.
        // Once start has reached to, Stretch answers null and nothing more is drawn.
        start = std::max(start, gap.second);
    }
    if (AcDbPolyline* pPiece = Stretch(pCenter, start, to)) {
        DrawLhdFun(mode, vd, pPiece, offset, width, 0.0, CurveLength(pPiece));
        delete pPiece;
    }
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::DrawLhdFun(AcGiWorldDraw* mode, AcGiViewportDraw*, AcDbPolyline* pCenter, double offset,
                                       double width, double from, double to)
{
    // Written as a negation so that a NaN width is turned away along with zero and negative ones.
    // A span trimmed past itself, from beyond to, draws nothing and still counts as success.
    if (!(width >= 0.0001) || from > to) return Acad::eOk;
    const double length = CurveLength(pCenter);
    // At a joint the trim is dropped and the belt runs to the very end of the curve, where the
    // belts along the joint's arc take over.
    AcDbPolyline* pPiece = Stretch(pCenter, isStartJoint() ? 0.0 : from, isEndJoint() ? length : to);
    if (pPiece == nullptr) return Acad::eOk;
    mode->subEntityTraits().setColor(Adesk::UInt16(m_nLhdColor));
    AcDbPolyline* sides[2] = {};
    // Each side line is kept if the offset yields exactly one curve and that is a polyline.
    // Several pieces, or another kind of curve, are deleted and that side stays null.
    for (int k = 0; k < 2; ++k) {
        AcDbVoidPtrArray curves;
        dist_pl_offset(pPiece, offset + (k == 0 ? -width / 2 : width / 2), curves);
        if (curves.length() == 1) sides[k] = AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0]));
        for (int i = 0; i < curves.length(); ++i)
            if (curves[i] != sides[k]) delete static_cast<AcDbEntity*>(curves[i]);
    }
    for (AcDbPolyline* pSide : sides)
        if (pSide) drawCached(mode, pSide, 8);
    // A cap joins the two lines, so a belt missing one of them has none.
    if (sides[0] && sides[1]) {
        AcGePoint3d a, b;
        if (!isStartJoint()) {
            sides[0]->getStartPoint(a);
            sides[1]->getStartPoint(b);
            AcDbPolyline* pCap = new AcDbPolyline();
            // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle,
            // here counter-clockwise from the first side line to the second. It bows out past the
            // start by half the belt's width, which is why drawBelts shortens its span by that
            // much.
            pCap->addVertexAt(0, AcGePoint2d(a.x, a.y), 1.0);
            pCap->addVertexAt(1, AcGePoint2d(b.x, b.y));
            drawCached(mode, pCap, 8);
        }
        if (!isEndJoint()) {
            sides[0]->getEndPoint(a);
            sides[1]->getEndPoint(b);
            AcDbPolyline* pCap = new AcDbPolyline();
            // The opposite sign from the start cap: with the same order of side lines, the half
            // circle has to run clockwise to bow outwards at this end.
            pCap->addVertexAt(0, AcGePoint2d(a.x, a.y), -1.0);
            pCap->addVertexAt(1, AcGePoint2d(b.x, b.y));
            drawCached(mode, pCap, 8);
        }
    }
    delete pPiece;
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::HatchRoad(AcGiWorldDraw* mode, AcDbPolyline*& pOutline, int colour, int type)
{
    // The outline is only read and stays the caller's. Its bulges go into the loop with the
    // vertices, so arcs remain arcs in the hatch, while the heights are dropped.
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(pOutline, points, bulges);
    if (points.length() < 2) return Acad::eOk;
    AcGePoint2dArray vertices;
    for (const AcGePoint3d& pt : points) vertices.append(AcGePoint2d(pt.x, pt.y));
    AcDbHatch* pHatch = new AcDbHatch();
    pHatch->setNormal(AcGeVector3d(0, 0, 1));
    pHatch->setElevation(0.0);
    pHatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    pHatch->setAssociative(true);
    pHatch->setColorIndex(Adesk::UInt16(colour));
    pHatch->appendLoop(AcDbHatch::kDefault, vertices, bulges);
    SetBxType(pHatch, type);
    // The hatch belongs to m_bxCurves from here on, like the curves of drawCached.
    m_bxCurves.push_back(pHatch);
    mode->geometry().draw(pHatch);
    return Acad::eOk;
}

// This overload between two curves draws nothing and reports success.
Acad::ErrorStatus Zph_Road::HatchRoad(AcDbCurve*, AcDbCurve*, AcGiWorldDraw*, int) { return Acad::eOk; }
