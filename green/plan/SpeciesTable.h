#pragma once
// The species statistics table: rows of cells centred in a grid, a legend per species (its block, or a
// rectangle hatched with its pattern), hatched species in a second table beside the trees.
#include "green/plan/SpeciesRows.h"
#include "ge/AcGePoint.h"

// The table's twelve columns: 编号, 图例, 树种名称, 拉丁文名, 株高(m), 胸径(cm), 冠幅(m), 单位(密度),
// 数量/面积(M2), 土球(CM), 冠高, 备注, and their widths in units of five text heights.
constexpr int kTableColumns = 12;
extern const ACHAR* const kTableHeadings[kTableColumns];
extern const double kTableWidthFactors[kTableColumns];

// A single-line text aligned at the position by the two modes, in the suite's text style.
void AddTableText(const AcGePoint3d& position, const CString& text, int horizontalMode, int verticalMode, double height,
                  AcDbObjectId& id, double rotation);
// The cell's rectangle (when border is set) and its text centred in it; the ids go to the list.
void AddTableCell(const CString& text, double width, const AcGePoint3d& topLeft, double rowHeight, double textHeight,
                  AcDbObjectIdArray& ids, int border);
// The texts of the columns whose flag is "是", left to right from the top-left point; the row's width.
double DrawTableRow(const CString (&texts)[kTableColumns], const CStringArray& flags, const AcGePoint3d& topLeft,
                    double unit, double rowHeight, double textHeight, AcDbObjectIdArray& ids);
// Vertical lines at the drawn columns' left edges and the right edge, rows + 2 horizontal lines.
void DrawTableGrid(const CStringArray& flags, const AcGePoint3d& topLeft, double unit, double rowHeight, int rows,
                   AcDbObjectIdArray& ids);
// A reference of the block at the point, scaled to half the row height when it has a height.
void InsertLegendBlock(AcDbObjectId blockId, const AcGePoint3d& centre, double rowHeight, AcDbObjectIdArray& ids);
// The whole table with its title, flags as twelve "是"/"否" texts (the legend's included), top-left at P.
void DrawSpeciesTable(const SpeciesRowArray& rows, const CStringArray& flags, int padRows, const AcGePoint3d& P,
                      double textHeight);
