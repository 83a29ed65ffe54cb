// Zph_Road: cumulative offsets, edge curves, the cached pieces of the last drawing, explode and snaps.
#include <cmath>

#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/RoadDrawing.h"
#include "streetnet/entities/Zph_Road.h"

// Works out how far each side line lies from the centre line, builds those lines by offsetting the
// path, and hands out copies of the pieces kept from the last drawing. GetRoadWidth must run
// before GetHx and GetXcAndRx, which read the offsets it stores. DrawFun keeps to that order and
// fills the cached list through cacheCurve; explode, the curve getters and the snaps read the list
// without rebuilding it. Polylines and clones handed out belong to the caller.
void Zph_Road::GetRoadWidth()
{
    switch (m_nBoardType) {
        case 0:
            m_dLeftXcOffset = m_dLeftJdcWidth;
            m_dRightXcOffset = m_dRightJdcWidth;
            break;
        case 1:
            // The path runs down the middle of the central green, so each side takes half of it: a
            // green of 4 and a left width of 7 give 9.
            m_dLeftXcOffset = m_dMidGreenWidth * 0.5 + m_dLeftJdcWidth;
            m_dRightXcOffset = m_dMidGreenWidth * 0.5 + m_dRightJdcWidth;
            break;
        case 2:
            m_dLeftXcOffset = m_dLeftJdcWidth + m_dLeftFJdcWidth + m_dLeftGreenWidth;
            m_dRightXcOffset = m_dRightJdcWidth + m_dRightFJdcWidth + m_dRightGreenWidth;
            break;
        case 3:
            m_dLeftXcOffset = m_dLeftJdcWidth + m_dLeftFJdcWidth + m_dLeftGreenWidth + m_dMidGreenWidth * 0.5;
            m_dRightXcOffset = m_dRightJdcWidth + m_dRightFJdcWidth + m_dRightGreenWidth + m_dMidGreenWidth * 0.5;
            break;
        default:  // an unknown board type keeps the carriageway offsets it had
            break;
    }
    // Each offset builds on the one before and is measured from the path. A left carriageway
    // offset of 9, a sidewalk of 3 and a margin of 10 give 12 and then 22.
    m_dLeftRxOffset = m_dLeftXcOffset + m_dLeftRxdWidth;
    m_dLeftHxOffset = m_dLeftRxOffset + m_dLeftHxWidth;
    m_dRightRxOffset = m_dRightXcOffset + m_dRightRxdWidth;
    m_dRightHxOffset = m_dRightRxOffset + m_dRightHxWidth;
}

void Zph_Road::GetRoadWidth(double& leftXc, double& rightXc, double& leftRx, double& rightRx)
{
    // Recalculating first makes the results match the current widths, even if a width changed
    // since the last drawing.
    GetRoadWidth();
    leftXc = m_dLeftXcOffset;
    rightXc = m_dRightXcOffset;
    leftRx = m_dLeftRxOffset;
    rightRx = m_dRightRxOffset;
}

void Zph_Road::GetRoadWidth(double& leftXc, double& rightXc, double& leftRx, double& rightRx, double& leftHx,
                            double& rightHx)
{
    GetRoadWidth(leftXc, rightXc, leftRx, rightRx);
    leftHx = m_dLeftHxOffset;
    rightHx = m_dRightHxOffset;
}

// On failure nothing made here stays: the outputs are null and the caches keep what they held.
int Zph_Road::GetHx(const AcDbPolyline* pPath, AcDbPolyline*& pLeftHx, AcDbPolyline*& pRightHx)
{
    pLeftHx = pRightHx = nullptr;
    // Negative distances lie to the left of the path and positive ones to the right.
    AcDbPolyline* pLeft = SingleOffset(pPath, -(m_dLeftRxOffset + m_dLeftHxWidth));
    if (pLeft == nullptr) return 0;
    AcDbPolyline* pRight = SingleOffset(pPath, m_dRightRxOffset + m_dRightHxWidth);
    if (pRight == nullptr) {
        delete pLeft;
        return 0;
    }
    pLeftHx = pLeft;
    pRightHx = pRight;
    return 1;
}

int Zph_Road::GetXcAndRx(const AcDbPolyline* pPath, AcDbPolyline*& pLeftXc, AcDbPolyline*& pRightXc,
                         AcDbPolyline*& pLeftRx, AcDbPolyline*& pRightRx)
{
    pLeftXc = pRightXc = pLeftRx = pRightRx = nullptr;
    // The order of this table fixes what each index means below: 0 to 3 go to the caller, 4 and 5
    // are the left and right red lines.
    const double dists[6] = {-m_dLeftXcOffset,
                             m_dRightXcOffset,
                             -m_dLeftRxOffset,
                             m_dRightRxOffset,
                             -(m_dLeftRxOffset + m_dLeftHxWidth),
                             m_dRightRxOffset + m_dRightHxWidth};
    AcDbPolyline* made[6] = {};
    for (int i = 0; i < 6; ++i) {
        made[i] = SingleOffset(pPath, dists[i]);
        if (made[i] == nullptr) {
            // One failed offset voids the whole set. The lines made so far are deleted, and the
            // red lines of the road have not been touched yet.
            for (int j = 0; j < i; ++j) delete made[j];
            return 0;
        }
    }
    // The red lines are filed with the road: they keep their type data whoever recomputes them.
    m_pLeftHxLine->copyFrom(made[4]);
    m_pRightHxLine->copyFrom(made[5]);
    SetBxType(m_pLeftHxLine, 1);
    SetBxType(m_pRightHxLine, 7);
    // The red lines were copied into the road's own polylines, so these two are no longer needed;
    // the other four pass to the caller, as in DrawFun, which deletes them.
    delete made[4];
    delete made[5];
    pLeftXc = made[0];
    pRightXc = made[1];
    pLeftRx = made[2];
    pRightRx = made[3];
    return 1;
}

// A clone is stored because DrawFun deletes or goes on changing the lines it passes in.
void Zph_Road::cacheCurve(const AcDbEntity* pEnt) { m_bxCurves.push_back(static_cast<AcDbEntity*>(pEnt->clone())); }

Acad::ErrorStatus Zph_Road::GetAllBxCurve(AcDbVoidPtrArray& curves) const
{
    for (const AcDbEntity* pEnt : m_bxCurves) curves.append(pEnt->clone());
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::GetArcCurve(AcDbVoidPtrArray& curves) const
{
    for (const AcDbEntity* pCurve : m_bxCurves) {
        int type = 0;
        // Pieces without type data are skipped, as are those of a type other than these four.
        if (!GetBxType(pCurve, type) || (type != 33 && type != 34 && type != 55 && type != 56)) continue;
        const AcDbPolyline* pPline = AcDbPolyline::cast(pCurve);
        double bulge = 0.0;
        // Bulge is the tangent of a quarter of the arc's angle, so a straight segment has 0 and is
        // skipped, while a quarter circle has about 0.414 and is kept. Only the first segment is
        // tested.
        if (pPline == nullptr || pPline->getBulgeAt(0, bulge) != Acad::eOk || std::fabs(bulge) < 1e-7) continue;
        curves.append(pCurve->clone());
    }
    return Acad::eOk;
}

// The cached pieces are in no drawing: the pieces handed out find "类型" registered in the road's drawing.
Acad::ErrorStatus Zph_Road::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    MarkRoadExploded();
    // A road that is in no drawing has no database, and the registration is left out.
    if (AcDbDatabase* db = database()) acdbRegisterApp(db, streetnet::kBxTypeApp);
    for (const AcDbEntity* pPiece : m_bxCurves) {
        AcDbEntity* pCopy = static_cast<AcDbEntity*>(pPiece->clone());
        // Colour 256 is ByLayer, so the exploded pieces follow their layer and not the colours
        // they were cached with.
        pCopy->setColorIndex(256);
        entitySet.append(pCopy);
    }
    return Acad::eOk;
}

Acad::ErrorStatus Zph_Road::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                           AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The path offers its snaps even when the centre line is switched off. The cached pieces then
    // add theirs to the same arrays.
    m_pPathLine->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    for (const AcDbEntity* pPiece : m_bxCurves)
        pPiece->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    return Acad::eOk;
}

// Outputs are set only if the road could be opened both times; otherwise they keep the caller's
// values, so pPath should be null before the call. On success the caller owns the path copy.
void GetRoadAtt(AcDbObjectId roadId, AcDbObjectId& startLt, AcDbObjectId& startRt, AcDbObjectId& endLt,
                AcDbObjectId& endRt, AcDbPolyline*& pPath, double& leftXc, double& rightXc, double& leftRx,
                double& rightRx, double& leftHx, double& rightHx)
{
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) return;
    AcDbPolyline* pCopy = new AcDbPolyline();
    pRoad->getPathLine(*pCopy);
    pRoad->close();
    if (acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) {
        // The copy has not been handed out yet, so it has to be deleted here.
        delete pCopy;
        return;
    }
    pPath = pCopy;
    pRoad->startLtId(startLt);
    pRoad->startRtId(startRt);
    pRoad->endLtId(endLt);
    pRoad->endRtId(endRt);
    pRoad->GetRoadWidth(leftXc, rightXc, leftRx, rightRx, leftHx, rightHx);
    pRoad->close();
}
