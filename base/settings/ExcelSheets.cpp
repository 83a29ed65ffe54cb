/*
 * Reads a workbook sheet as text: getExcelCount finds the sheet and its size, then getExcelData is
 * called once per row. Rows and columns count from the used range's corner, which need not be cell
 * A1.
 */
#include "base/settings/ExcelSheets.h"

namespace {

CString CellText(const COleVariant& value)
{
    if (value.vt == VT_BSTR) return value.asText();
    if (value.vt != VT_R8) return CString();
    CString text;
    text.Format(_T("%1.2f"), value.dblVal);
    // Zeros go before the point, which shields the whole part: 100 gives "100.00", then "100.",
    // then "100"; 3.5 gives "3.5".
    text.TrimRight(_T('0'));
    text.TrimRight(_T('.'));
    return text;
}

}  // namespace

_Worksheet getExcelCount(Worksheets sheets, CString sheetName, int& rowCount, int& columnCount)
{
    long count = sheets.GetCount();
    // Automation collections count from 1.
    for (long i = 1; i <= count; ++i) {
        _Worksheet sheet = sheets.GetItem(COleVariant(i));
        if (sheet.GetName() != sheetName) continue;
        Range used = sheet.GetUsedRange();
        rowCount = static_cast<int>(used.GetRows().GetCount());
        columnCount = static_cast<int>(used.GetColumns().GetCount());
        return sheet;
    }
    rowCount = 0;
    columnCount = 0;
    return _Worksheet();
}

void getExcelData(_Worksheet sheet, int row, CStringArray& cells)
{
    if (!sheet.m_lpDispatch) return;
    Range used = sheet.GetUsedRange();
    long columns = used.GetColumns().GetCount();
    COleVariant values = used.GetValue2();
    if (!values.isArray()) {  // a used range of one cell gives its value, not an array
        cells.Add(row == 1 ? CellText(values) : CString());
        return;
    }
    COleSafeArray grid(values);
    long lastRow = 0;
    // Dimension 1 of the array holds the rows.
    grid.GetUBound(1, &lastRow);
    for (long c = 1; c <= columns; ++c) {
        COleVariant value;
        // A row outside the range leaves the value empty, so the caller still gets one text per
        // column.
        if (row >= 1 && row <= lastRow) {
            long at[2] = {row, c};
            grid.GetElement(at, &value);
        }
        cells.Add(CellText(value));
    }
}
