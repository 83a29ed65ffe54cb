// Zph_Road with bus bays: the gaps the bays cut into the side lines of their side, and the belts interrupted
// over every bay's stretch.
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "gi/AcGiWorldDraw.h"

namespace {

// The distance along the curve of the point's closest point on it.
bool DistanceOf(const AcDbCurve* pCurve, const AcGePoint3d& pt, double& dist)
{
    AcGePoint3d on;
    return pCurve->getClosestPointTo(pt, on, false) == Acad::eOk && pCurve->getDistAtPoint(on, dist) == Acad::eOk;
}

// The points at the two ends of a bay's stretch around the distance d.
bool StretchEnds(const AcDbCurve* pCurve, double d, double l1, double l2, double l3, AcGePoint3d ends[2])
{
    return pCurve->getPointAtDist(d - (l2 / 2 + l1), ends[0]) == Acad::eOk &&
           pCurve->getPointAtDist(d + l2 / 2 + l3, ends[1]) == Acad::eOk;
}

// The pieces of the curve between the cut points (sorted along it), as the host splits it.
AcDbVoidPtrArray SplitAt(const AcDbCurve* pCurve, AcGePoint3dArray points)
{
    SortPtsAlongCurve(pCurve, points);
    AcDbVoidPtrArray pieces;
    pCurve->getSplitCurves(points, pieces);
    return pieces;
}

}  // namespace

int Zph_Road::DrawCgFun(AcGiWorldDraw* mode, AcGiViewportDraw* vd, double from, double endTrim, AcDbPolyline* pLeftXc,
                        AcDbPolyline* pRightXc, AcDbPolyline* pLeftRx, AcDbPolyline* pRightRx, int marked)
{
    // Lines in the order left kerb, left sidewalk edge, right kerb, right sidewalk edge.
    AcDbPolyline* lines[4] = {pLeftXc, pLeftRx, pRightXc, pRightRx};
    const int types[4] = {3, 2, 5, 6};
    AcGePoint3dArray cuts[4], centreCuts;
    bool sideHasBay[2] = {false, false};  // left, right
    for (int i = m_cgIds.length() - 1; i >= 0; --i) {
        VOVOCarGang* pBay = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(pBay, m_cgIds[i], AcDb::kForRead);
        if (es != Acad::eOk) {
            // A bay open elsewhere just now or a proxy stays in the list; it cuts nothing in this drawing.
            if (!KeepsBayId(m_cgIds[i], es)) m_cgIds.removeAt(i);
            continue;
        }
        AcGePoint3d at;
        double l1, l2, l3, w;
        int left = 1;
        pBay->get(at, l1, l2, l3, w);
        pBay->bLeft(left);
        pBay->close();
        const int side = left ? 0 : 1;
        const AcDbPolyline* pKerb = lines[side * 2];
        const AcDbPolyline* pWalk = lines[side * 2 + 1];
        double dK, dS, dC;
        if (!DistanceOf(pKerb, at, dK) || !DistanceOf(pWalk, at, dS) || !DistanceOf(m_pPathLine, at, dC)) continue;
        AcGePoint3d centre[2], kerb[2], walk[2];
        if (StretchEnds(m_pPathLine, dC, l1, l2, l3, centre)) {
            centreCuts.append(centre[0]);
            centreCuts.append(centre[1]);
        }
        if (StretchEnds(pKerb, dK, l1, l2, l3, kerb) && StretchEnds(pWalk, dS, l1, l2, l3, walk)) {
            for (int k = 0; k < 2; ++k) {
                cuts[side * 2].append(kerb[k]);
                cuts[side * 2 + 1].append(walk[k]);
            }
            sideHasBay[side] = true;
        }
    }

    auto colourOf = [&](int line) {
        const bool left = line < 2, kerbLine = line % 2 == 0;
        return Adesk::UInt16(marked ? (left ? 5 : 6) : (kerbLine ? m_nXcdColor : m_nRxdColor));
    };
    for (int line = 0; line < 4; ++line) {
        if (cuts[line].isEmpty()) continue;
        AcDbVoidPtrArray pieces = SplitAt(lines[line], cuts[line]);
        mode->subEntityTraits().setColor(colourOf(line));
        for (int i = 0; i < pieces.length(); ++i) {
            AcDbPolyline* pPiece = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
            if (i % 2 == 0 && pPiece)
                drawCached(mode, pPiece, types[line]);
            else
                delete static_cast<AcDbEntity*>(pieces[i]);
        }
    }
    for (int side : {1, 0}) {
        if (sideHasBay[side]) continue;
        for (int line : {side * 2, side * 2 + 1}) {
            mode->subEntityTraits().setColor(colourOf(line));
            DrawPline(mode, lines[line]);
            cacheCurve(lines[line]);
        }
    }
    mode->subEntityTraits().setColor(256);

    if (m_bDrawLhd) {
        AcDbVoidPtrArray pieces = SplitAt(m_pPathLine, centreCuts);
        for (int i = 0; i < pieces.length(); ++i) {
            AcDbPolyline* pPiece = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[i]));
            if (i % 2 == 0 && pPiece) {
                const double pieceLength = CurveLength(pPiece);
                drawBelts(mode, vd, pPiece, i == 0 ? from : 0.0,
                          i + 1 == pieces.length() ? pieceLength - endTrim : pieceLength);
            }
            delete static_cast<AcDbEntity*>(pieces[i]);
        }
    }
    return 1;
}

// The belts of the board type along the centre curve between the distances from and to.
void Zph_Road::drawBelts(AcGiWorldDraw* mode, AcGiViewportDraw* vd, AcDbPolyline* pCenter, double from, double to)
{
    struct Belt {
        double offset, width;
    };
    const double mid = m_dMidGreenWidth, left = m_dLeftGreenWidth, right = m_dRightGreenWidth;
    const Belt middle{0.0, mid};
    const Belt sideLeft2{-(left / 2 + m_dLeftJdcWidth), left}, sideRight2{right / 2 + m_dRightJdcWidth, right};
    const Belt sideLeft3{-(mid / 2 + m_dLeftJdcWidth + left / 2), left};
    const Belt sideRight3{mid / 2 + m_dRightJdcWidth + right / 2, right};
    Belt belts[3];
    int count = 0;
    if (m_nBoardType == 1 || m_nBoardType == 3) belts[count++] = middle;
    if (m_nBoardType == 2) {
        belts[count++] = sideLeft2;
        belts[count++] = sideRight2;
    } else if (m_nBoardType == 3) {
        belts[count++] = sideLeft3;
        belts[count++] = sideRight3;
    }
    for (int i = 0; i < count; ++i)
        DrawLhdFun2(mode, vd, pCenter, belts[i].offset, belts[i].width, from + belts[i].width / 2,
                    to - belts[i].width / 2);
}
