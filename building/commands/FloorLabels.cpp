// DIMLAYERNUM labels floors inside building outlines; K37_JZBH writes a building number, optionally ringed.
// Both draw on the outline layer, which they make current for their run.
#include "building/commands/FloorLabels.h"

#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/settings/DistOptbook.h"
#include "building/commands/Commands.h"
#include "building/core/FloorDots.h"
#include "building/core/TableText.h"
#include "building/module/BuildingModule.h"
#include "building/site/FieldNumbers.h"
#include "building/site/Selections.h"
#include "building/ui/DimJzCodeDlg.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

// Writes floor counts and building numbers into the drawing. For a floor label, the picked point
// is matched against the recorded outlines on the outline layer, and the count is then read from
// the matching outline's CJzData record and drawn as text or as dots. The building number takes a
// separate path: its text and height come from a dialog and no outline is looked up. Both scale
// their sizes by g_Optbook.drawScale, which is kept as text and converted on use.
int FindBuildingOutline(AcGePoint3d point, AcDbObjectId& outlineId)
{
    LayerParam param;
    GetLayerParam(_T("小区"), _T("建筑轮廓线"), param);
    AcDbObjectIdArray ids;
    SelectWholeDrawing(nullptr, param.layerName, ids);
    for (int i = 0; i < ids.length(); ++i) {
        // The labels and dots drawn by these commands lie on the same layer but are given no
        // record here, so this test drops them before any geometry is read.
        CJzData record;
        if (!record.GetFrom(ids[i])) continue;
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        GetEntVertPntsAndBlgs(ids[i], points, bulges);
        // Starts at a value other than 1, so that only an explicit hit from ptInArray counts as
        // inside.
        int inside = -1;
        ptInArray(points, bulges, point, inside);
        if (inside == 1) {
            outlineId = ids[i];
            return 1;
        }
    }
    return 0;
}

void DrawFloorLabel(AcDbObjectId outlineId, AcGePoint3d point, int form)
{
    CJzData record;
    if (!record.GetFrom(outlineId)) {
        acutPrintf(_T("\n没有找到扩展数据:"));
        return;
    }
    const int floors = record.int4;
    const double s = _ttof(g_Optbook.drawScale);
    if (form == 0) {
        CString text;
        text.Format(_T("%dF"), floors);
        AcDbObjectId id;
        AddTableText(point, text, id, _ttof(g_Optbook.textHeight) * s, 1, 2);
        return;
    }
    // A cell is a column k and a row r, placed 2s to the right per column and 2s down per row:
    // with s = 1, cell (1, 2) lies at +2, -4 from the point.
    for (const auto& [k, r] : FloorDotCells(floors)) {
        AcDbPolyline* pDot = new AcDbPolyline();
        pDot->setDatabaseDefaults();
        const double x = point.x + 2 * s * k, y = point.y - 2 * s * r;
        // Two vertices with bulge 1 close into a circle of diameter s. The line width s then
        // covers everything from its centre out to radius s, which makes a filled disc 2s across,
        // so neighbouring cells just touch.
        pDot->addVertexAt(0, AcGePoint2d(x, y), 1.0);
        pDot->addVertexAt(1, AcGePoint2d(x + s, y), 1.0);
        pDot->setClosed(true);
        pDot->setConstantWidth(s);
        AcDbObjectId id;
        if (!AddEntToDb(pDot, id)) delete pDot;
    }
}

void cmdFloorLabels()
{
    CLayer layer(_T("小区"), _T("建筑轮廓线"), 1);
    // Dots are the default. Typing T switches to text for the rest of this run and asks for the
    // point again.
    int form = 1;
    while (true) {
        acedInitGet(0, _T("T"));
        ads_point pt;
        const int rc = acedGetPoint(nullptr, _T("\n指定建筑物内一点[标注文本(T)]:"), pt);
        if (rc == RTKWORD) {
            form = 0;
            continue;
        }
        if (rc != RTNORM) return;
        const AcGePoint3d point(pt[X], pt[Y], pt[Z]);
        AcDbObjectId outlineId;
        // A point outside every recorded outline ends the command instead of asking again.
        if (!FindBuildingOutline(point, outlineId)) {
            acutPrintf(_T("\n没有包含该点的建筑:"));
            return;
        }
        DrawFloorLabel(outlineId, point, form);
    }
}

void cmdBuildingNumber()
{
    const double s = _ttof(g_Optbook.drawScale);
    CDimJzCodeDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    double height = 0;
    if (!ReadFiniteField(dialog.m_textHeight, L"高度", height)) return;
    CLayer layer(_T("小区"), _T("建筑轮廓线"), 1);
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n指定建筑物内一点:"), pt) != RTNORM) return;
    const AcGePoint3d point(pt[X], pt[Y], pt[Z]);
    AcDbObjectId textId;
    AddTableText(point, dialog.m_number, textId, height * s, 1, 2);
    if (!dialog.m_circle) return;
    AcGePoint3d maxPoint, minPoint;
    // The ring is sized from the extents of the text, so the text must be in the drawing first.
    // Without extents the number stays unringed.
    if (!GetEntExt(textId, maxPoint, minPoint)) return;
    const double dx = maxPoint.x - minPoint.x, dy = maxPoint.y - minPoint.y;
    // The radius is 0.6 of the longer side: a text 10 wide and 4 high gets a radius of 6.
    AcDbCircle* pCircle = new AcDbCircle(point, AcGeVector3d::kZAxis, 0.6 * (dx > dy ? dx : dy));
    pCircle->setDatabaseDefaults();
    AcDbObjectId circleId;
    if (!AddEntToDb(pCircle, circleId)) delete pCircle;
}
