#pragma once
// The indicator workbook's rows as the exchange reads them: the handle cell, the legend layout.
#include "sys/CString.h"

// The handle of a row: 1-16 hexadecimal digits after trimming; false for anything else.
bool ParseHandleCell(const CString& cell, CString& handle);

// Where item i of count goes in a legend of the given columns (a count below 1 counts as 1): column
// i / m and row i % m with m = ceil(count / columns) rows per column.
void LegendCell(int i, int count, int columns, int& column, int& row);
