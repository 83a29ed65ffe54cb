/*
 * Builds a hedge in two stages. The first offsets a centre curve to both sides and joins sampled
 * points into one closed outline; the second replaces that outline by one with random bulges and
 * hatches it, again and again while the user types new scales. The outline id is passed by
 * reference because the entity behind it changes. Before a sampling loop runs, its step count is
 * checked against the placement bound.
 */
#include "green/plan/Hedges.h"

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "green/plan/PathPreviews.h"
#include "green/core/StepBounds.h"
#include "sys/Crt.h"

namespace {

const double kOutlineStep = 5.0;  // drawing units, also in millimetre drawings

double LengthOf(const AcDbCurve* curve)
{
    double endParam = 0, length = 0;
    curve->getEndParam(endParam);
    curve->getDistAtParam(endParam, length);
    return length;
}

// False, with the refusal printed, when the length asks for more steps than the bound.
bool Bounded(double length, double step, const TCHAR* field)
{
    CString refusal;
    if (WithinPlacementBound(StepsAlong(length, step), field, step, refusal)) return true;
    acutPrintf(_T("\n%s"), refusal.GetString());
    return false;
}

// The points every step along the curve and its end point.
void PointsAlong(const AcDbCurve* curve, double step, AcGePoint3dArray& points)
{
    const double length = LengthOf(curve);
    for (double d = 0; d < length; d += step) {
        AcGePoint3d p;
        if (curve->getPointAtDist(d, p) == Acad::eOk) points.append(p);
    }
    AcGePoint3d end;
    curve->getEndPoint(end);
    points.append(end);
}

// For curves that were never added to the drawing and are still owned by the array; the pointers
// dangle afterwards.
void DeleteAll(AcDbVoidPtrArray& curves)
{
    for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbEntity*>(curves[i]);
}

// The new entity after the one that was last, or null.
AcDbObjectId EntityAfter(const ads_name last)
{
    ads_name next;
    AcDbObjectId id;
    // A zero name means the drawing had no entity before, so the last one now is taken as the new
    // one.
    const bool none = last[0] == 0 && last[1] == 0;
    if ((none ? acdbEntLast(next) : acdbEntNext(last, next)) != RTNORM) return id;
    acdbGetObjectId(id, next);
    return id;
}

}  // namespace

int BuildHedgeOutline(AcDbObjectId centre, double width, AcDbObjectId& outline)
{
    AcDbEntity* clone = nullptr;
    {
        // The inner scope closes the source curve as soon as it is cloned; the work below needs
        // only the clone, which is owned here.
        AcDbObjectPointer<AcDbCurve> curve(centre, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return 0;
        clone = AcDbEntity::cast(curve->clone());
    }
    if (clone == nullptr) return 0;
    AcDbVoidPtrArray sideA, sideB;
    OffsetCentred(clone, -width / 2, sideA);
    OffsetCentred(clone, width / 2, sideB);
    delete clone;
    if (sideA.length() != 1 || sideB.length() != 1) acutPrintf(_T("\n绿篱宽度%g不能沿此线绘制"), width);
    // The count test has to come first, since the length test reads element 0 of both arrays. The
    // bound covers both sides together: lengths 3000 and 3200 at step 5 make 1240 steps.
    if (sideA.length() != 1 || sideB.length() != 1 ||
        !Bounded(LengthOf(static_cast<AcDbCurve*>(sideA[0])) + LengthOf(static_cast<AcDbCurve*>(sideB[0])),
                 kOutlineStep, _T("轮廓点间距"))) {
        DeleteAll(sideA);
        DeleteAll(sideB);
        return 0;
    }
    AcGePoint3dArray points, back;
    PointsAlong(static_cast<AcDbCurve*>(sideA[0]), kOutlineStep, points);
    PointsAlong(static_cast<AcDbCurve*>(sideB[0]), kOutlineStep, back);
    // The second side is added backwards so that the outline runs out along one side and home
    // along the other: A0, A1, B1, B0, then A0 again to close. In forward order the edges would
    // cross.
    for (int i = back.length() - 1; i >= 0; --i) points.append(back[i]);
    points.append(points[0]);
    DeleteAll(sideA);
    DeleteAll(sideB);
    AcGeDoubleArray bulges;
    for (int i = 0; i < points.length(); ++i) bulges.append(0.0);
    DrawPolyline(points, bulges, outline);
    // Coordinates too large to measure along make an outline that cannot be waved.
    double length = 0;
    if (!outline.isNull() && GetCurveLength(outline, length) && length > 0 && std::isfinite(length)) return 1;
    if (!outline.isNull()) DeleteEnt(outline);
    // The erased outline's id is cleared so that the caller is not left holding it after a return
    // of 0.
    outline = AcDbObjectId();
    acutPrintf(_T("\n绿篱宽度%g不能沿此线绘制"), width);
    return 0;
}

// False means the outline id is untouched. Once the waved outline has replaced it the result is
// true, with or without a hatch.
bool HatchHedge(AcDbObjectId& outline, double spacing, double& scale, const CString& pattern)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    {
        // The scope ends the read access before DeleteEnt erases this same entity further down.
        AcDbObjectPointer<AcDbCurve> curve(outline, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        const double length = LengthOf(curve.object());
        // This also refuses a spacing that is not positive, with which the loop below would never
        // advance.
        if (!Bounded(length, spacing, _T("间距"))) return false;
        for (double d = 0; d < length; d += spacing) {
            AcGePoint3d p;
            if (curve->getPointAtDist(d, p) != Acad::eOk) continue;
            points.append(p);
            // Bulges run from 0, a straight piece, to 0.9, just short of a half circle. One is
            // added only with its point, so the lists stay equally long.
            bulges.append((hostsys::crtRand() % 10) * 0.1);
        }
    }
    if (points.isEmpty()) return false;
    points.append(points[0]);
    bulges.append(bulges[0]);
    AcDbObjectId waved;
    DrawPolyline(points, bulges, waved);
    // The straight outline is erased only after its replacement exists, so a failed drawing loses
    // nothing.
    if (waved.isNull()) return false;
    DeleteEnt(outline);
    outline = waved;
    ads_name boundary;
    if (acdbGetAdsName(boundary, outline) != Acad::eOk) return true;
    while (true) {
        // Zeroed beforehand so that EntityAfter can tell an empty drawing from one with a last
        // entity.
        ads_name last = {0, 0};
        acdbEntLast(last);
        CString scaleText;
        scaleText.Format(_T("%0.3f"), scale);
        acedCommandS(RTSTR, _T("_hatch"), RTSTR, pattern.GetString(), RTSTR, scaleText.GetString(), RTSTR, _T("45"),
                     RTENAME, boundary, RTSTR, _T(""), RTNONE);
        const AcDbObjectId hatch = EntityAfter(last);
        CString prompt;
        prompt.Format(_T("\n输入填充比例<%0.3f>:"), scale);
        double answer = scale;
        const int rc = acedGetReal(prompt, &answer);
        // Enter or a cancel accepts the hatch just drawn. Only a typed number goes on: it becomes
        // the caller's scale, the hatch is erased and the loop draws it anew.
        if (rc != RTNORM) return true;
        scale = answer;
        if (!hatch.isNull()) DeleteEnt(hatch);
    }
}
