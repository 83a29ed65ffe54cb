// JZYLB draws the list of the site's buildings (outlines carrying the building record) as one grouped
// table on (小区, 建筑一览表); JZYILBG shows the table-style pictures and draws nothing; JZTLZB's dialog
// draws legend tables on (小区, 建筑图例); K37_JJZB's dialog draws the indicator table on (小区建筑, 经济指标表).
#include "building/commands/BuildingListTable.h"

#include <cmath>

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "building/core/TableText.h"
#include "building/module/BuildingModule.h"
#include "building/ui/EconomyTargetDlg.h"
#include "building/ui/JzTableDlg.h"
#include "building/ui/TlZbDlg.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"

namespace {

CString Decimals(double value, int decimals)
{
    CString format, text;
    // The format is built first: 2 decimals give "%0.2f", which turns 3.14159 into "3.14".
    format.Format(_T("%%0.%df"), decimals);
    text.Format(format, value);
    return text;
}

}  // namespace

void DrawListCell(AcGePoint3d topLeft, CString text, double textHeight, double width, double height,
                  AcDbObjectIdArray& ids, int asNumber, int decimals)
{
    const double x = topLeft.x, y = topLeft.y;
    AcGePoint3dArray corners;
    corners.append(AcGePoint3d(x, y, 0));
    corners.append(AcGePoint3d(x + width, y, 0));
    corners.append(AcGePoint3d(x + width, y - height, 0));
    corners.append(AcGePoint3d(x, y - height, 0));
    // Repeating the first corner closes the frame. A cell at (10,20), 30 wide and 5 high, runs to
    // (40,15) and has its text centred at (25,17.5).
    corners.append(AcGePoint3d(x, y, 0));
    AcGeDoubleArray bulges;
    for (int i = 0; i < corners.length(); ++i) bulges.append(0.0);
    AcDbObjectId frameId;
    DrawPolyline(corners, bulges, frameId);
    ids.append(frameId);
    if (text.IsEmpty()) return;
    // "12.5" with 2 decimals becomes "12.50"; a text that does not start with a number becomes
    // "0.00".
    if (asNumber) text = Decimals(_ttof(text), decimals);
    AcDbObjectId style;
    GetTextStyleId(_T("_ZPH_TEXT"), style);
    const AcDbObjectId textId = AddCellText(AcGePoint3d(x + width / 2, y - height / 2, 0), text, textHeight, style);
    ids.append(textId);
}

void DrawListColumn(AcGePoint3d topLeft, const std::vector<CString>& texts, double width, double rowHeight,
                    double textHeight, AcDbObjectIdArray& ids, int withTotal, int decimals)
{
    double total = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        DrawListCell(AcGePoint3d(topLeft.x, topLeft.y - i * rowHeight, 0), texts[i], textHeight, width, rowHeight, ids,
                     withTotal, decimals);
        // The unrounded values are summed, so the total can differ from the sum of the figures
        // shown: 1.004 twice with 2 decimals shows 1.00, 1.00 and 2.01.
        total += _ttof(texts[i]);
    }
    if (withTotal)
        DrawListCell(AcGePoint3d(topLeft.x, topLeft.y - texts.size() * rowHeight, 0), Decimals(total, decimals),
                     textHeight, width, rowHeight, ids, withTotal, decimals);
}

namespace {

// In the order of the four consecutive columns of a group; the code reaches them as first + k, so
// both orders must change together.
const wchar_t* const kSubLabels[4] = {L"原有", L"新建", L"规划", L"合计"};

// Draws the header from left to right, then the title, then each shown column downwards with its
// cell in the total row, and groups everything. All sizes come from the dialog's text fields.
void DrawTable(const CJzTableDlg& dialog, AcGePoint3d p)
{
    const double rh = _ttof(dialog.m_rowHeight), th = _ttof(dialog.m_textHeight), tt = _ttof(dialog.m_titleHeight);
    const int d = dialog.m_precision;
    auto on = [&](int c) { return dialog.m_show[c] != 0; };
    auto width = [&](int c) { return _ttof(dialog.m_width[c]); };
    double wf = 0, wa = 0;
    for (int k = 0; k < 4; ++k) {
        if (on(kColFootprintExisting + k)) wf += width(kColFootprintExisting + k);
        if (on(kColFloorExisting + k)) wa += width(kColFloorExisting + k);
    }
    // One shown sub-column with a width is enough to double the header's height; plain header
    // cells then span both levels.
    const bool twoLevels = std::fabs(wf) > 0.0001 || std::fabs(wa) > 0.0001;
    const double hh = twoLevels ? 2 * rh : rh;
    // Starts with the two groups' widths; headerCell adds each plain column's. Only after the last
    // header call is this the full table width.
    double wt = wf + wa;
    AcDbObjectIdArray ids;
    double x = p.x;
    // Draws at x and moves x on, so the order of the calls below is the order on the sheet. It
    // must match the column numbering, which the body loop follows.
    auto headerCell = [&](int c, const wchar_t* label) {
        if (!on(c)) return;
        DrawListCell(AcGePoint3d(x, p.y, 0), label, th, width(c), hh, ids, 0, d);
        x += width(c);
        wt += width(c);
    };
    // The label takes the upper half across the whole group and the shown sub-columns share the
    // lower half. sx runs through them while x stays at the group's left edge.
    auto headerGroup = [&](int first, double groupWidth, const wchar_t* label) {
        if (std::fabs(groupWidth) <= 0.0001) return;
        DrawListCell(AcGePoint3d(x, p.y, 0), label, th, groupWidth, hh / 2, ids, 0, d);
        double sx = x;
        for (int k = 0; k < 4; ++k) {
            if (!on(first + k)) continue;
            DrawListCell(AcGePoint3d(sx, p.y - hh / 2, 0), kSubLabels[k], th, width(first + k), hh / 2, ids, 0, d);
            sx += width(first + k);
        }
        x += groupWidth;
    };
    headerCell(kColNumber, L"编号");
    headerCell(kColName, L"名称");
    headerCell(kColFootprint, L"占地面积(m^2)");
    headerGroup(kColFootprintExisting, wf, L"占地面积(m^2)");
    headerCell(kColFloorArea, L"建筑面积(m^2)");
    headerGroup(kColFloorExisting, wa, L"建筑面积(m^2)");
    headerCell(kColNote, L"备注");

    AcDbObjectId titleId;
    // Centred over the finished width: plain columns of 20 and 40 with a group of 60 make 120, so
    // the title sits 60 right of p.x and one row above it.
    AddTableText(AcGePoint3d(p.x + wt / 2, p.y + rh, 0), _T("建构筑物一览表"), titleId, tt, 1, 2);
    ids.append(titleId);

    const double y1 = p.y - hh;
    // The first list sets the row count for the total row's labels. The area columns place their
    // totals by their own lengths, so all shown lists must be equally long for that row to line
    // up.
    const size_t n = dialog.m_lists[0].size();
    const double totalY = y1 - n * rh;
    x = p.x;
    for (int c = 0; c < kListColumns; ++c) {
        if (!on(c)) continue;
        const bool area = IsAreaColumn(static_cast<ListColumn>(c));
        // Area columns get their total cell from this call; the number, name and note columns get
        // theirs from the lines below.
        DrawListColumn(AcGePoint3d(x, y1, 0), dialog.m_lists[c], width(c), rh, th, ids, area ? 1 : 0, d);
        if (c == kColNumber) DrawListCell(AcGePoint3d(x, totalY, 0), _T("汇总"), th, width(c), rh, ids, 0, d);
        // The total label moves to the name column when the number column is hidden; otherwise
        // this cell is an empty frame.
        if (c == kColName)
            DrawListCell(AcGePoint3d(x, totalY, 0), on(kColNumber) ? _T("") : _T("汇总"), th, width(c), rh, ids, 0, d);
        if (c == kColNote) DrawListCell(AcGePoint3d(x, totalY, 0), _T(""), th, width(c), rh, ids, 0, d);
        x += width(c);
    }
    if (!ids.isEmpty()) makegroup(ids);
}

}  // namespace

void cmdBuildingListTable()
{
    CLayer layer(_T("小区"), _T("建筑一览表"), 1);
    CJzTableDlg dialog;
    {
        buildingmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n指定表格位置:"), pt) != RTNORM) return;
    // The dialog's window is gone by now, but its members still hold the lists and settings the
    // table is drawn from.
    DrawTable(dialog, AcGePoint3d(pt[X], pt[Y], pt[Z]));
}

void cmdTableStyles()
{
    CLayer layer(_T("小区"), _T("建筑表格"), 1);
    buildingmodule::ResourceScope resources;
    CJzTblDlg dialog;
    dialog.DoModal();
}

void cmdLegendTable()
{
    CLayer layer(_T("小区"), _T("建筑图例"), 1);
    buildingmodule::ResourceScope resources;
    CTlZbDlg dialog;
    dialog.DoModal();
}

void cmdIndicatorTable()
{
    CLayer layer(_T("小区建筑"), _T("经济指标表"), 1);
    AcDbObjectId boundaryId;
    // The result is not needed: a failed pick is caught by the null id test below.
    SelectEnt(boundaryId, _T("\n选择用地范围线(闭合多段线):"), _T(""), _T(""));
    double area = 0;
    {
        AcDbObjectPointer<AcDbPolyline> boundary(boundaryId, AcDb::kForRead);
        // The typed open also refuses anything that is not a lightweight polyline. The scope
        // closes the boundary before the highlight and the dialog work with its id.
        if (boundaryId.isNull() || boundary.openStatus() != Acad::eOk) return;
        // An open boundary is measured as closed.
        boundary->getArea(area);
    }
    dist_ent_highlight(boundaryId);
    {
        buildingmodule::ResourceScope resources;
        CEconomyTargetDlg dialog(boundaryId, area);
        dialog.DoModal();
    }
    // Reached however the dialog ends, so the highlight does not outlast the command.
    dist_ent_unhighlight(boundaryId);
}
