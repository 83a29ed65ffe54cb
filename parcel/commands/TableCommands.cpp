/*
 * Builds three tables from blocks in the drawing. The statistics table stacks one row block per
 * label and stores the row's id with the label, so that the row can be refreshed later. The
 * balance table passes the labels' land-use codes and areas to BalanceTable, fills one block with
 * the result, has the user drag it into place and explodes it. The legend lays out frames, names
 * and symbols in a grid around a picked point, then groups and scales them together. Picked points
 * pass through ToWorld first, because input is in user coordinates and the entities are placed in
 * world coordinates.
 */
#include "parcel/commands/TableCommands.h"

#include "base/block/BlockAttributes.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockInfo.h"
#include "base/block/BlockRefs.h"
#include "base/curve/CurveCompare.h"
#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "parcel/core/ExchangeRows.h"
#include "parcel/core/LandUseBalance.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/TlZbDlg.h"
#include "sys/Crt.h"

namespace {

AcGePoint3d ToWorld(const ads_point ucs)
{
    resbuf from, to;
    from.restype = to.restype = RTSHORT;
    // For acedTrans, 1 means the current user coordinate system and 0 the world system.
    from.resval.rint = 1;
    to.resval.rint = 0;
    ads_point world;
    // The fourth argument, 0, has the value converted as a point and not as a displacement, so the
    // UCS origin counts as well as its axes.
    acedTrans(ucs, &from, &to, 0, world);
    return AcGePoint3d(world[X], world[Y], world[Z]);
}

CString PartPath(const wchar_t* file)
{
    CString root;
    GetSoftPath(root);
    return root + _T("Sys\\Customer\\地块\\") + file;
}

// A legend text in the program's default style, width 0.8, colour 255.
AcDbObjectId LegendText(const AcGePoint3d& at, const CString& text, double height, AcDbTextHorzMode horizontal)
{
    AcDbObjectId style;
    GetTextStyleId(_T("宋体"), style);
    AcDbText* pText = new AcDbText(at, text, style, height);
    pText->setWidthFactor(0.8);
    pText->setColorIndex(255);
    pText->setHorizontalMode(horizontal);
    pText->setVerticalMode(AcDb::kTextVertMid);
    // With the text centred vertically, its place follows from the alignment point and not from
    // the position given to the constructor, so this point has to be set.
    pText->setAlignmentPoint(at);
    AcDbObjectId id;
    // If the database does not take the text, it still belongs to this function and is deleted
    // here.
    if (!AddEntToDb(pText, id)) delete pText;
    return id;
}

}  // namespace

// Places a head block at the picked point and the rows below it, one for each label, with the
// label's attributes copied into the row.
void cmdStatisticsTable()
{
    CLayer layer(parcellayer::kSection, _T("地块表格"), 1);
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号[回车全选]:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel),
                            true, labels) != Picked::kSome)
        return;
    // The rows are made in the order of this array, so the sorting decides the order of the table.
    PaiXuDkCode(labels);
    const CString path = PartPath(_T("指标统计表.dwg"));
    AcDbObjectId headId, rowId;
    InSertBlockFromDwgToCurDb(path, _T("zbtjbbt"), headId);
    InSertBlockFromDwgToCurDb(path, _T("zbtjb"), rowId);
    if (headId.isNull() || rowId.isNull()) {
        acutPrintf(_T("\n没有找\"指标统计表.dwg\"文件"));
        return;
    }
    ads_point picked;
    if (acedGetPoint(nullptr, _T("\n指定插入点:"), picked) != RTNORM) return;
    const AcGePoint3d origin = ToWorld(picked);
    const CStringArray none;
    AcDbObjectId head;
    InsertBlkRefByRcd(headId, head, origin, 1.0, 0.0, none, none);
    // The head and the first row share the picked point, so the two blocks must be drawn to meet
    // at their base points.
    AcGePoint3d at = origin;
    for (int i = 0; i < labels.length(); ++i) {
        CStringArray tags, values;
        GetAttdefByBlkRef(labels[i], tags, values);
        AcDbObjectId row;
        InsertBlkRefByRcd(rowId, row, at, 1.0, 0.0, tags, values);
        AcGePoint3d maxPoint, minPoint;
        // A row that was not made, or has no extents, leaves the position and the label's link
        // unchanged; the next label then uses the same place.
        if (row.isNull() || !GetEntExt(row, maxPoint, minPoint)) continue;
        // The next row starts at the lower edge of this one, so rows may differ in height. A row
        // placed at y = 100 and reaching down to 92 puts the next at 92.
        at.y = minPoint.y;
        CDistParcelDimtjbDict link;
        // This is the link cmdUpdateIndicatorTables follows from the label to its row.
        link.id1 = row;
        link.SetTo(labels[i]);
    }
}

// The table is inserted as one block reference, so that it can be filled by attributes and dragged
// whole, and is exploded after it has been placed.
void cmdBalanceTable()
{
    AcDbObjectId blockId;
    dist_blk_insertFromdwg(PartPath(_T("用地平衡表.dwg")), _T("用地平衡表"), blockId);
    if (blockId.isNull()) {
        acutPrintf(_T("\n无法找到用地平衡表.dwg"));
        return;
    }
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel), false,
                            labels) != Picked::kSome)
        return;
    // One entry per label, so a land use found on several labels appears several times in what
    // BalanceTable receives.
    std::vector<LandUseArea> areas;
    for (int i = 0; i < labels.length(); ++i) {
        LandUseArea a;
        GetAttValueByTag(labels[i], g_Optbook.landUseField, a.code);
        GetAttValueByTag(labels[i], g_Optbook.landAreaField, a.area);
        areas.push_back(a);
    }
    CStringArray tags, values;
    BalanceTable(areas, tags, values);
    const ads_point zero = {0, 0, 0};
    // The point serves both as the insertion point and as the base of the drag, so the table hangs
    // from the cursor by it.
    AcGePoint3d base = ToWorld(zero);
    double scale = _tstof(g_Optbook.drawScale) * g_Optbook.parcelTextHeight;
    AcDbObjectId table;
    InsertBlkRefByRcd(blockId, table, base, scale, 0.0, tags, values);
    if (table.isNull()) return;
    CAD_FlushAcadGraphicsQueue();
    AcDbObjectIdArray ids;
    ids.append(table);
    acedInitGet(0, _T("S"));
    // Any answer but a point, the keyword S included, takes the table away.
    if (Draggen(_T("\n指定插入位置[字高(S)]:"), ids, base) != RTNORM) {
        DeleteEnt(table);
        return;
    }
    // The reference is erased only when exploding succeeded; otherwise the table stays as a block.
    if (ExplodeItem(table)) DeleteEnt(table);
}

// Draws the legend at the dialog's own scale first. The ids of what is made are collected in one
// array, which is then grouped and scaled as a whole.
void cmdLegendTable()
{
    CLayer layer(parcellayer::kSection, _T("图例制表"), 1);
    CParcelTlZbDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    {
        parcelmodule::ResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    AcDbObjectIdArray symbols;
    // Only a cancel ends the command here. With no symbols found, count is 0 and the title alone
    // is drawn.
    if (SelectParcelObjects(_T("\n选择地块分规符号[回车全选]:"), _T("INSERT"), ParcelLayerName(_T("分规符号")), true,
                            symbols) == Picked::kCancelled)
        return;
    AcDbObjectIdArray blocks;
    CStringArray names;
    // blocks and names run in parallel: index i gives the symbol and its text in one legend cell.
    dist_blkrcd_getbyRef(symbols, blocks, names);
    ads_point picked;
    if (acedGetPoint(nullptr, _T("\n指定插入点:"), picked) != RTNORM) {
        AfxMessageBox(_T("没有选中图例"));
        return;
    }
    const AcGePoint3d p = ToWorld(picked);
    const double s = _tstof(dialog.m_scale), h = _tstof(dialog.m_cellHeight);
    // A column count below 1 is raised to 1, so the layout has at least one column to fill.
    const int n = dialog.m_columns < 1 ? 1 : dialog.m_columns, count = blocks.length();
    AcDbObjectIdArray made;
    // Columns are 45 units apart, so the title is centred over n of them: with s = 1 and n = 2 it
    // stands 45 to the right of the picked point.
    made.append(LegendText(AcGePoint3d(p.x + s * n * 45 * 0.5, p.y + s * _tstof(dialog.m_titleHeight), p.z), _T("图例"),
                           _tstof(dialog.m_titleTextHeight) * s, AcDb::kTextCenter));
    acedSetStatusBarProgressMeter(_T("\n正在处理..."), 0, count);
    for (int i = 0; i < count; ++i) {
        acedSetStatusBarProgressMeterPos(i);
        int column = 0, row = 0;
        LegendCell(i, count, n, column, row);
        // Rows are 1.5 cell heights apart, which leaves half a height between frames. With s = 1
        // and h = 6, a frame is 14.4 wide and 6 high, rows follow every 9 units downwards and
        // columns every 45 to the right.
        const double left = p.x + s * 45 * column, top = p.y - h * 1.5 * row * s;
        const double width = h * 14.4 / 6 * s, height = h * s;
        AcGePoint3dArray corners;
        // The first corner is repeated at the end, because the polyline is not created as closed
        // and would lack its top edge.
        for (const AcGePoint3d& c :
             {AcGePoint3d(left, top, 0), AcGePoint3d(left, top - height, 0), AcGePoint3d(left + width, top - height, 0),
              AcGePoint3d(left + width, top, 0), AcGePoint3d(left, top, 0)})
            corners.append(c);
        AcDb2dPolyline* pFrame = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners);
        pFrame->setDatabaseDefaults();
        AcDbObjectId frame;
        if (AddEntToDb(pFrame, frame))
            made.append(frame);
        else
            delete pFrame;
        made.append(LegendText(AcGePoint3d(left + width + 3.6 * s, top - height / 2, 0), names[i],
                               _tstof(dialog.m_textHeight) * s, AcDb::kTextLeft));
        if (!blocks[i].isNull()) {
            AcDbObjectId symbol;
            // The symbol sits at the middle of the frame and grows with the cell height: h = 6 and
            // s = 1 give a block scale of 0.6.
            InsertBlockRef(blocks[i], symbol, AcGePoint3d(left + width / 2, top - height / 2, 0), h * s / 10, 0.0);
            if (!symbol.isNull()) made.append(symbol);
        }
    }
    acedRestoreStatusBar();
    if (dialog.m_group) makegroup(made);
    // Scaling about the picked point keeps the legend anchored there: a drawScale of 2 turns the
    // column distance of 45 into 90. An entity left out of the array would be neither grouped nor
    // scaled.
    ScaleEnt(p, made, _tstof(g_Optbook.drawScale));
}
