#pragma once
// The junction-radius table of RoadConfig.xls: a square matrix of road widths (row 1 the narrower road of a
// pair, column 1 the wider) read from a sheet as texts, written back to the sheet "new", and the settings
// table built from its lower triangle.
#include <vector>

#include "base/settings/OptbookRecords.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

using RadiusMatrix = std::vector<std::vector<CString>>;

enum class RadiusSheet { Done, NoSpreadsheetProgram, Unreadable };

// Sys\Customer\道路\RoadConfig.xls below the installation root.
CString RoadConfigPath();

// The texts of the sheet's used range, row by row (numbers with two decimals, trailing zeros removed).
RadiusSheet ReadRadiusSheet(const CString& workbookPath, const CString& sheetName, RadiusMatrix& cells);

// Writes every text into the sheet "new" at the same row and column (from 1) and saves the workbook.
RadiusSheet WriteRadiusSheet(const CString& workbookPath, const RadiusMatrix& cells);

// The records of the matrix: for every row i from 1, the columns j from 1 up to i (the lower triangle with the
// diagonal): (width of row i, width of column j, radius), read as plain numbers.
void RadiusRecords(const RadiusMatrix& cells, CArray<RoadDefaultAtt, RoadDefaultAtt&>& table);
