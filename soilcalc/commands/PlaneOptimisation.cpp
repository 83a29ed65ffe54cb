/*
 * Finds the level of a horizontal design plane by repeated trial, and drags a grid region together
 * with the objects that belong to it. The search starts at the mean natural height of the region's
 * corner blocks, applies a plane, computes fill and cut, and shifts the plane by the surplus
 * volume spread over the region's area. Each trial applies its plane to the region, so the last
 * one run decides what the region is left with. Both commands ask for the region number in the
 * same way, and each rejects an unknown number itself.
 */
#include "soilcalc/commands/PlaneOptimisation.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "soilcalc/core/PlaneBalance.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/ElevationDefinition.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"

namespace {

// The drawing's region numbers and one of them asked with the first as default; false when there are none
// (after the message) or on cancel.
bool AskRegionNumber(const ACHAR* format, AcArray<int>& numbers, int& number)
{
    AcDbObjectIdArray regions;
    CollectRegions(regions, numbers);
    if (numbers.isEmpty()) {
        acutPrintf(_T("\n没有定义土方区域"));
        return false;
    }
    // The first number is preset, so Enter (RTNONE) accepts it. A typed number is not compared
    // with the list here; the callers do that.
    number = numbers[0];
    CString prompt;
    prompt.Format(format, number);
    const int rc = acedGetInt(prompt, &number);
    return rc == RTNORM || rc == RTNONE;
}

bool Contains(const AcArray<int>& numbers, int number)
{
    for (int i = 0; i < numbers.length(); ++i)
        if (numbers[i] == number) return true;
    return false;
}

// Applies the level plane z = c to the region before computing its volumes, so the call changes
// the region and is more than a query. The borrow and spoil volumes are read from their global
// texts at each call.
PlaneBalance Trial(int number, AcDbObjectId region, double c)
{
    ApplyRegionDesignPlane(number, 0, 0, c);
    double fill = 0, cut = 0;
    CalcRegionEarthwork(region, 0, nullptr, fill, cut);
    return PlaneBalance::Of(fill, cut, TextToNumber(g_borrowVolume), TextToNumber(g_spoilVolume));
}

}  // namespace

void GetCurveArea(AcDbObjectId id, double& area)
{
    AcDbPolyline* pPline = nullptr;
    // Opening through an AcDbPolyline pointer fails for other classes, which is what leaves the
    // area as the caller set it.
    if (acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return;
    pPline->getArea(area);
    pPline->close();
}

// Appends to ids without clearing it. Lines and processing points are matched by the region number
// in their own records, so objects on these layers without a readable record are passed over.
void CollectRegionObjects(int number, AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray lines;
    SelectOnLayer(_T("LINE"), EarthworkLayer(_T("土方网格")), lines);
    for (int i = 0; i < lines.length(); ++i) {
        CTfBjXDict record;
        if (record.GetFrom(lines[i]) && record.value == number) ids.append(lines[i]);
    }
    CollectRegionCornerPoints(number, ids);
    AcDbObjectIdArray points;
    SelectOnLayer(_T("POINT"), EarthworkLayer(_T("网格处理点")), points);
    for (int i = 0; i < points.length(); ++i) {
        CTfwgDict record;
        AcDbObjectIdArray corners;
        if (record.GetFrom(points[i], corners) && record.number == number) ids.append(points[i]);
    }
}

void cmdOptimisePlane()
{
    CLayer layer(_T("土方"), _T("土方零线"), 1);
    AcArray<int> numbers;
    int number = 0;
    if (!AskRegionNumber(_T("\n输入区域编号<%d>:"), numbers, number)) return;
    // The number must be one of the drawing's regions before anything is looked up by it.
    if (!Contains(numbers, number)) {
        acutPrintf(_T("\n输入错误"));
        return;
    }
    const AcDbObjectId region = FindRegionByNumber(number);
    AcDbObjectIdArray corners;
    CollectRegionCornerBlocks(number, corners);
    acedSetStatusBarProgressMeter(_T("\n正在进行标高优化"), 0, std::max(corners.length(), 1));
    double sum = 0;
    int count = 0;
    for (int i = 0; i < corners.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CString natural;
        GetAttValueByTag(corners[i], _T("自然标高"), natural);
        sum += TextToNumber(natural);
        ++count;
    }
    acedRestoreStatusBar();
    // Without corner blocks there is no mean to start from, and the division below would be by
    // zero.
    if (count == 0) return;
    const double c0 = sum / count;
    // Stays 0 if the region cannot be opened as a polyline; the search is then skipped, since it
    // divides by the area, and the region keeps the plane of the first trial.
    double area = 0;
    GetCurveArea(region, area);
    // Every trial balances the same adjusted volumes: fill less spoil against the cut less borrow.
    PlaneBalance balance = Trial(number, region, c0);
    double c = c0, best = c0, bestRatio = balance.ratio;
    acutPrintf(_T("\n初步优化  平面方程: z = %f * x + %f * y + %f"), 0.0, 0.0, c0);
    int k = 0;
    if (std::fabs(balance.ratio) > 0.005 && area > 0) {
        while (true) {
            // Volume over area gives a height: a net of 500 over an area of 1000 lowers the plane
            // by 0.5, and a negative net raises it.
            c -= balance.net / area;
            balance = Trial(number, region, c);
            ++k;
            // The smallest imbalance so far is remembered, because a later step may be worse than
            // an earlier one.
            if (std::fabs(balance.ratio) < std::fabs(bestRatio)) {
                bestRatio = balance.ratio;
                best = c;
            }
            if (k >= 50) {
                // At the limit the region still carries the last plane tried, so the best one is
                // applied again and reported.
                Trial(number, region, best);
                c = best;
                break;
            }
            ++k;
            // Within 0.005 the current c is the result, and its trial has already applied it. The
            // negated form also ends the search if the ratio is not a number.
            if (!(std::fabs(balance.ratio) > 0.005)) break;
        }
    }
    acutPrintf(_T("\n计算了%d次"), k);
    acutPrintf(_T("\n最终优化平面方程: z = %f * x + %f * y + %f"), 0.0, 0.0, c);
}

void cmdMoveRegion()
{
    AcArray<int> numbers;
    int number = 0;
    if (!AskRegionNumber(_T("\n输入区域编号<%d>"), numbers, number)) return;
    const AcDbObjectId region = FindRegionByNumber(number);
    // An unknown number is caught here, through the null id.
    if (region.isNull()) return;
    AcDbObjectIdArray ids;
    CollectRegionObjects(number, ids);
    ids.append(region);
    // The selection moves by the vector from the origin to the picked point.
    AcGePoint3d base(0, 0, 0);
    Draggen(_T("\n移动基点:"), ids, base);
}
