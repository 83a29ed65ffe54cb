#pragma once
// Sheets of a workbook read through the spreadsheet application's automation wrappers: a sheet found by
// name with the size of its used range, and one row of that range as texts.
#include "base/BaseExport.h"
#include "office/Excel.h"
#include "sys/AfxColl.h"

// The sheet whose name equals the name exactly (letter case and blanks count), with its used range's row
// and column counts; an empty worksheet and both counts 0 when there is none.
BASE_EXPORT _Worksheet getExcelCount(Worksheets sheets, CString sheetName, int& rowCount, int& columnCount);
// Appends one text per column of the used range's row (from 1): a number with two decimals and its
// trailing zeros and point removed, a text as stored, anything else "". Nothing for an empty worksheet.
BASE_EXPORT void getExcelData(_Worksheet sheet, int row, CStringArray& cells);
