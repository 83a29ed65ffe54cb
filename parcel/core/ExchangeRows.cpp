/*
 * Checks handle cells and lays out legend items column by column, working only on its arguments.
 */
#include "parcel/core/ExchangeRows.h"

#include <cwctype>

bool ParseHandleCell(const CString& cell, CString& handle)
{
    CString t = cell;
    t.Trim();
    if (t.IsEmpty() || t.GetLength() > 16) return false;
    for (int i = 0; i < t.GetLength(); ++i)
        if (!std::iswxdigit(t[i])) return false;
    handle = t;
    return true;
}

void LegendCell(int i, int count, int columns, int& column, int& row)
{
    const int n = columns < 1 ? 1 : columns;
    // Rounds up: 7 items in 3 columns give m = 3, so item 4 lands in column 1, row 1.
    const int m = count <= 0 ? 0 : (count + n - 1) / n;
    column = m ? i / m : 0;
    row = m ? i % m : i;
}
