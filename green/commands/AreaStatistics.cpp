/*
 * Measures the planted area of seven kinds by searching the drawing for the entities on each
 * kind's layer, then prints the sums and optionally draws them as a table. The kind table drives
 * everything: its order fixes the index into the areas, the printed lines and the table rows.
 * Measuring comes first, because each row's share needs the finished total.
 */
#include "green/commands/AreaStatistics.h"

#include <cmath>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ge/AcGeConstants.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/plan/SpeciesTable.h"
#include "green/core/GreenLayers.h"
#include "sys/Crt.h"

namespace {

// Every entity of the types on the layer.
void OnLayer(const ACHAR* types, const CString& layerName, AcDbObjectIdArray& ids)
{
    // Group code 0 holds the entity types, with commas between alternatives, and code 8 the layer;
    // the closing 0 ends the list.
    resbuf* filter = acutBuildList(RTDXF0, types, 8, layerName.GetString(), 0);
    ads_name ss;
    // "X" searches the whole drawing without asking the user, so the current view and selection
    // don't matter.
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    // A search that finds nothing also ends here, leaving the ids as they were and no selection
    // set to free.
    if (rc != RTNORM) return;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) ids.append(id);
    }
    acedSSFree(ss);
}

struct Kind {
    const ACHAR* group;
    const ACHAR* key;
    const ACHAR* line;
    const ACHAR* row;
};

// The plan trees must stay last: cmdGreenAreas counts block references for index 6 only.
const Kind kKinds[7] = {
    {greenlayers::kGroup, greenlayers::kHedge, _T("\n绿篱面积：%0.2f"), _T("绿篱面积")},
    {greenlayers::kGroup, greenlayers::kLawn, _T("\n草坪面积：%0.2f"), _T("草坪面积")},
    {greenlayers::kGroup, greenlayers::kForest, _T("\n树林面积：%0.2f"), _T("树林面积")},
    {greenlayers::kGroup, greenlayers::kShrub, _T("\n灌木面积：%0.2f"), _T("灌木面积")},
    {greenlayers::kGroup, greenlayers::kFlower, _T("\n花面积：%0.2f"), _T("花面积")},
    {greenlayers::kGroup, greenlayers::kBamboo, _T("\n竹从面积：%0.2f"), _T("竹丛面积")},
    {greenlayers::kLibraryGroup, greenlayers::kPlanTree, _T("\n平面树面积：%0.2f"), _T("平面树面积")},
};

}  // namespace

void AreaOnLayer(const CString& layerName, int includeTrees, double& area)
{
    area = 0.0;
    AcDbObjectIdArray outlines;
    OnLayer(_T("LWPOLYLINE,CIRCLE"), layerName, outlines);
    for (int i = 0; i < outlines.length(); ++i) {
        double a = 0.0;
        // Curves without an area and slivers up to 0.001 are left out.
        if (GetCurveArea(outlines[i], a) && a > 0.001) area += a;
    }
    if (!includeTrees) return;
    AcDbObjectIdArray trees;
    OnLayer(_T("INSERT"), layerName, trees);
    for (int i = 0; i < trees.length(); ++i) {
        AcGePoint3d hi, lo;
        if (!GetEntExt(trees[i], hi, lo)) continue;
        // Only the x extent counts: from x = 2 to x = 6 the radius is 2 and the area about 12.57.
        const double r = (hi.x - lo.x) / 2;
        area += AcGe::kPi * r * r;
    }
}

// The total must not be zero, which the caller checks. An area of 25 in a total of 200 gives a
// share of 12.50.
void AreaTableRow(const CString& name, double area, double total, const AcGePoint3d& topLeft, double columnWidth,
                  double rowHeight, double textHeight, AcDbObjectIdArray& ids)
{
    CString areaText, shareText;
    areaText.Format(_T("%0.2f"), area);
    shareText.Format(_T("%0.2f"), area / total * 100);
    const double w = columnWidth;
    AddTableCell(name, w, topLeft, rowHeight, textHeight, ids, 1);
    AddTableCell(areaText, w, AcGePoint3d(topLeft.x + w, topLeft.y, 0), rowHeight, textHeight, ids, 1);
    AddTableCell(shareText, 2 * w, AcGePoint3d(topLeft.x + 2 * w, topLeft.y, 0), rowHeight, textHeight, ids, 1);
}

void cmdGreenAreas()
{
    double areas[7] = {0};
    double total = 0.0;
    for (int k = 0; k < 7; ++k) {
        LayerParam layer;
        GetLayerParam(kKinds[k].group, kKinds[k].key, layer);
        AreaOnLayer(layer.layerName, k == 6 ? 1 : 0, areas[k]);
        total += areas[k];
    }
    ads_point at;
    // Declining the point skips only the table; the areas are still printed.
    const bool table = acedGetPoint(nullptr, _T("\n指定标注位置:"), at) == RTNORM;
    CString lines;
    for (int k = 0; k < 7; ++k) {
        CString line;
        line.Format(kKinds[k].line, areas[k]);
        lines += line;
    }
    acutPrintf(_T("%s"), lines.GetString());
    const double ds = hostsys::crtAtof(g_Optbook.drawScale.GetString());
    const double th = hostsys::crtAtof(g_Optbook.textHeight.GetString()) * ds;
    const double w = 30 * ds, h = 6 * ds;
    if (total < 0.001 || !table) return;
    const AcGePoint3d P(at[X], at[Y], 0);
    AcDbObjectIdArray ids;
    AcDbObjectId title;
    // The four column widths make 2 w the middle of the table.
    AddTableText(AcGePoint3d(P.x + 2 * w, P.y + th, 0), _T("绿化统计表"), kTextCenter, kTextBottom, 3 * th, title, 0.0);
    AddTableCell(_T("类别"), w, P, h, th, ids, 1);
    AddTableCell(_T("面积(平方米)"), w, AcGePoint3d(P.x + w, P.y, 0), h, th, ids, 1);
    AddTableCell(_T("所占绿化总面积百分比(%)"), 2 * w, AcGePoint3d(P.x + 2 * w, P.y, 0), h, th, ids, 1);
    // Row 0 is the heading, so kind 0 starts one height down and kind 6 seven.
    for (int k = 0; k < 7; ++k)
        AreaTableRow(kKinds[k].row, areas[k], total, AcGePoint3d(P.x, P.y - (k + 1) * h, 0), w, h, th, ids);
}
