/*
 * Draws the species statistics table as separate texts, lines, blocks and hatches.
 * DrawSpeciesTable derives all sizes from the text height, writes a heading row, then places each
 * row's texts and legend downward from the top-left point. It counts the rows of each table on the
 * way, because the grid and the title can be drawn only when the counts and the number of tables
 * are known. Headings, width factors, flags and row texts share one column index, so a change in
 * column order must be made in all of them.
 */
#include "green/plan/SpeciesTable.h"

#include <algorithm>

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/hatch/HatchMake.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "green/plan/AreaPlanting.h"
#include "green/plan/LibraryBlocks.h"

const ACHAR* const kTableHeadings[kTableColumns] = {
    _T("编号"),    _T("图例"),       _T("树种名称"),      _T("拉丁文名"), _T("株高(m)"), _T("胸径(cm)"),
    _T("冠幅(m)"), _T("单位(密度)"), _T("数量/面积(M2)"), _T("土球(CM)"), _T("冠高"),    _T("备注")};
// With all columns shown the factors add up to 19.9 units, or 99.5 text heights.
const double kTableWidthFactors[kTableColumns] = {1, 1, 1.8, 4, 1.2, 1.2, 1.2, 1.8, 1.5, 1.2, 1, 3};

namespace {

constexpr int kLegendColumn = 1;

// A column past the end of a short flag list counts as hidden.
bool Drawn(const CStringArray& flags, int column) { return column < flags.GetSize() && flags[column] == _T("是"); }

double TableWidth(const CStringArray& flags, double unit)
{
    double width = 0.0;
    for (int c = 0; c < kTableColumns; ++c)
        if (Drawn(flags, c)) width += unit * kTableWidthFactors[c];
    return width;
}

// The left edge of the column, from the table's left edge.
double ColumnLeft(const CStringArray& flags, double unit, int column)
{
    // Hidden columns take up no room. With a unit of 5 and everything shown, column 3 starts at 5
    // * (1 + 1 + 1.8) = 19; with the legend hidden it starts at 14.
    double x = 0.0;
    for (int c = 0; c < column; ++c)
        if (Drawn(flags, c)) x += unit * kTableWidthFactors[c];
    return x;
}

void AddLine(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectIdArray& ids)
{
    AppendToDrawing(new AcDbLine(from, to), ids);
}

void RowTexts(const SpeciesRow& row, CString (&texts)[kTableColumns])
{
    CString quantity = row.quantity;
    // A hatch row shows its area in place of the count, so 2.5 appears as "2.50".
    if (row.kind == 0) quantity.Format(_T("%0.2f"), row.area);
    // The order must match kTableHeadings. The legend's text stays empty because DrawLegend fills
    // that cell with graphics.
    const CString values[kTableColumns] = {row.number, CString(),         row.speciesName, row.latinName,
                                           row.height, row.trunkDiameter, row.crownWidth,  row.unitDensity,
                                           quantity,   row.soilBall,      row.crownHeight, row.remarks};
    for (int c = 0; c < kTableColumns; ++c) texts[c] = values[c];
}

void DrawLegend(const SpeciesRow& row, const CStringArray& flags, const AcGePoint3d& rowTopLeft, double unit,
                double rowHeight, double textHeight, AcDbObjectIdArray& ids)
{
    const double left = rowTopLeft.x + ColumnLeft(flags, unit, kLegendColumn);
    if (row.kind != 0) {
        AcDbObjectId block;
        FindBlockRecord(row.blockName, block);
        // When no block is found under the name, the legend cell stays blank.
        if (!block.isNull())
            InsertLegendBlock(block, AcGePoint3d(left + unit / 2, rowTopLeft.y - rowHeight / 2, 0), rowHeight, ids);
        return;
    }
    // The frame keeps a tenth of the cell free on every side and also serves as the hatch
    // boundary, so without it there is nothing to hatch.
    const AcDbObjectId frame = DrawRect(AcGePoint3d(left + 0.1 * unit, rowTopLeft.y - 0.9 * rowHeight, 0),
                                        AcGePoint3d(left + 0.9 * unit, rowTopLeft.y - 0.1 * rowHeight, 0));
    if (frame.isNull()) return;
    ids.append(frame);
    AcDbObjectIdArray boundary;
    boundary.append(frame);
    AcCmColor byLayer;
    // Colour index 256 means ByLayer.
    byLayer.setColorIndex(256);
    AcDbObjectId hatch;
    if (dist_ent_hatch(row.patternName, boundary, byLayer, 0.0, textHeight / 6, hatch) == Acad::eOk) ids.append(hatch);
}

}  // namespace

void AddTableText(const AcGePoint3d& position, const CString& text, int horizontalMode, int verticalMode, double height,
                  AcDbObjectId& id, double rotation)
{
    AcDbObjectId style;
    GetTextStyleId(_T("宋体"), style);
    auto* label = new AcDbText(position, text, style, height, rotation);
    label->setHorizontalMode(static_cast<AcDbTextHorzMode>(horizontalMode));
    label->setVerticalMode(static_cast<AcDbTextVertMode>(verticalMode));
    // Text with other than left and baseline modes is placed by its alignment point;
    // adjustAlignment then works out the insertion point. It is given the working database because
    // the label does not belong to one yet.
    label->setAlignmentPoint(position);
    label->adjustAlignment(acdbHostApplicationServices()->workingDatabase());
    if (!AddEntToDb(label, id)) delete label;
}

void AddTableCell(const CString& text, double width, const AcGePoint3d& topLeft, double rowHeight, double textHeight,
                  AcDbObjectIdArray& ids, int border)
{
    if (border) {
        const AcDbObjectId frame =
            DrawRect(AcGePoint3d(topLeft.x, topLeft.y - rowHeight, 0), AcGePoint3d(topLeft.x + width, topLeft.y, 0));
        if (!frame.isNull()) ids.append(frame);
    }
    // An empty text still gets its border above, but no text entity.
    if (text.IsEmpty()) return;
    AcDbObjectId id;
    AddTableText(AcGePoint3d(topLeft.x + width / 2, topLeft.y - rowHeight / 2, 0), text, kTextCenter, kTextVertMid,
                 textHeight, id, 0.0);
    if (!id.isNull()) ids.append(id);
}

double DrawTableRow(const CString (&texts)[kTableColumns], const CStringArray& flags, const AcGePoint3d& topLeft,
                    double unit, double rowHeight, double textHeight, AcDbObjectIdArray& ids)
{
    double x = topLeft.x;
    for (int c = 0; c < kTableColumns; ++c) {
        if (!Drawn(flags, c)) continue;
        const double width = unit * kTableWidthFactors[c];
        // Border is 0 because DrawTableGrid draws the lines for the whole table at once.
        AddTableCell(texts[c], width, AcGePoint3d(x, topLeft.y, 0), rowHeight, textHeight, ids, 0);
        x += width;
    }
    return x - topLeft.x;
}

void DrawTableGrid(const CStringArray& flags, const AcGePoint3d& topLeft, double unit, double rowHeight, int rows,
                   AcDbObjectIdArray& ids)
{
    const double width = TableWidth(flags, unit);
    // The extra row is the heading. Three rows make four bands, bounded by the five horizontal
    // lines drawn below.
    const double bottom = topLeft.y - (rows + 1) * rowHeight;
    for (int c = 0; c < kTableColumns; ++c)
        if (Drawn(flags, c)) {
            const double x = topLeft.x + ColumnLeft(flags, unit, c);
            AddLine(AcGePoint3d(x, topLeft.y, 0), AcGePoint3d(x, bottom, 0), ids);
        }
    AddLine(AcGePoint3d(topLeft.x + width, topLeft.y, 0), AcGePoint3d(topLeft.x + width, bottom, 0), ids);
    for (int r = 0; r < rows + 2; ++r) {
        const double y = topLeft.y - r * rowHeight;
        AddLine(AcGePoint3d(topLeft.x, y, 0), AcGePoint3d(topLeft.x + width, y, 0), ids);
    }
}

void InsertLegendBlock(AcDbObjectId blockId, const AcGePoint3d& centre, double rowHeight, AcDbObjectIdArray& ids)
{
    auto* legend = new AcDbBlockReference(centre, blockId);
    AcDbObjectId id;
    // The extents are read through the object id, so the reference has to be in the drawing before
    // it can be measured.
    if (!AddEntToDb(legend, id)) {
        delete legend;
        return;
    }
    ids.append(id);
    AcGePoint3d hi, lo;
    // A block without measurable height keeps its original size, as the factor below would divide
    // by almost zero.
    if (!GetEntExt(id, hi, lo) || hi.y - lo.y <= 0.0001) return;
    // Scaling about the insertion point keeps it at the cell's centre. A block 14 high in a row of
    // 7 gets the factor 0.25 and ends up 3.5 high.
    ScaleEnt(centre, id, 0.5 * rowHeight / (hi.y - lo.y));
}

void DrawSpeciesTable(const SpeciesRowArray& rows, const CStringArray& flags, int padRows, const AcGePoint3d& P,
                      double textHeight)
{
    // Rows are two text heights tall, and the column unit is five.
    const double h = 2 * textHeight, u = 5 * textHeight;
    const double width = TableWidth(flags, u);
    CString headings[kTableColumns];
    for (int c = 0; c < kTableColumns; ++c) headings[c] = kTableHeadings[c];
    acedSetStatusBarProgressMeter(_T("..正在处理"), 0, static_cast<int>(rows.GetSize()) + 1);
    AcDbObjectIdArray ids;
    DrawTableRow(headings, flags, P, u, h, textHeight, ids);
    // Hatched species that follow a tree row start the second table beside the first.
    AcGePoint3d origin = P;
    int counts[2] = {0, 0}, table = 0;
    bool treeDrawn = false;
    for (int i = 0; i < rows.GetSize(); ++i) {
        acedSetStatusBarProgressMeterPos(i + 1);
        const SpeciesRow& row = rows[i];
        // The switch happens at most once, and every later row goes to the second table. Hatch
        // rows with no tree row before them stay in the first.
        if (table == 0 && treeDrawn && row.kind == 0) {
            table = 1;
            origin = AcGePoint3d(P.x + width, P.y, 0);
            DrawTableRow(headings, flags, origin, u, h, textHeight, ids);
        }
        // The added 1 skips the heading row; each table counts its own rows, so the second starts
        // again at the top.
        const AcGePoint3d top(origin.x, origin.y - (counts[table] + 1) * h, 0);
        CString texts[kTableColumns];
        RowTexts(row, texts);
        DrawTableRow(texts, flags, top, u, h, textHeight, ids);
        DrawLegend(row, flags, top, u, h, textHeight, ids);
        ++counts[table];
        if (row.kind != 0) treeDrawn = true;
    }
    const int longest = std::max(counts[0], counts[1]);
    // Five tree rows and two hatch rows give grids of five and two rows, or five and five when
    // padRows is set.
    DrawTableGrid(flags, P, u, h, table == 1 && padRows ? longest : counts[0], ids);
    if (table == 1) DrawTableGrid(flags, origin, u, h, padRows ? longest : counts[1], ids);
    AcDbObjectId title;
    // The second table is as wide as the first, so the title is centred over both.
    const double titleWidth = table == 1 ? 2 * width : width;
    // Centred two text heights above the table and two high, the title leaves about one text
    // height of space below it.
    AddTableText(AcGePoint3d(P.x + titleWidth / 2, P.y + 2 * textHeight, 0), _T("树种统计表"), kTextCenter,
                 kTextVertMid, 2 * textHeight, title, 0.0);
    // Gives the status bar back after the progress meter started above.
    acedRestoreStatusBar();
}
