/*
 * Reads and writes the radius matrix through Excel automation and turns it into settings records.
 * Reading and writing both pass a callback to WithWorkbook, which starts Excel, opens the book and
 * closes it again; the callback's return value decides whether the book is saved. RadiusRecords
 * works on the matrix alone and needs no Excel.
 */
#include "streetnet/ui/CrossRadiusTable.h"

#include "base/settings/ExcelSheets.h"
#include "base/util/HostWrappers.h"
#include "office/ComError.h"
#include "office/Excel.h"
#include "sys/Crt.h"

namespace {

// Runs the work on the workbook with the spreadsheet program started and quit around it.
template <class Work>
RadiusSheet WithWorkbook(const CString& path, Work work)
{
    _Application app;
    if (!app.CreateDispatch(_T("Excel.Application"))) return RadiusSheet::NoSpreadsheetProgram;
    app.SetVisible(FALSE);
    RadiusSheet result = RadiusSheet::Done;
    try {
        Workbooks books = app.GetWorkbooks();
        _Workbook book = books.Open(path);
        // True means save and Done; false closes the book unsaved and gives Unreadable.
        const bool saved = work(book);
        book.Close(COleVariant(static_cast<short>(saved ? TRUE : FALSE)));
        if (!saved) result = RadiusSheet::Unreadable;
    } catch (const _com_error&) {
        result = RadiusSheet::Unreadable;
    }
    // Stands after the catch, so Excel is also told to quit when a call on the book raised a
    // _com_error.
    app.Quit();
    return result;
}

}  // namespace

CString RoadConfigPath()
{
    CString root;
    GetSoftPath(root);
    return root + _T("Sys\\Customer\\道路\\RoadConfig.xls");
}

RadiusSheet ReadRadiusSheet(const CString& workbookPath, const CString& sheetName, RadiusMatrix& cells)
{
    RadiusMatrix read;
    bool found = false;
    const RadiusSheet result = WithWorkbook(workbookPath, [&](_Workbook& book) {
        int rows = 0, columns = 0;
        _Worksheet sheet = getExcelCount(book.GetWorksheets(), sheetName, rows, columns);
        found = rows > 0;
        for (int r = 1; r <= rows; ++r) {
            CStringArray texts;
            getExcelData(sheet, r, texts);
            std::vector<CString> row;
            for (int c = 0; c < texts.GetSize(); ++c) row.push_back(texts[c]);
            // Brings every row to the sheet's column count, padding short ones with empty texts,
            // so the matrix is rectangular.
            row.resize(columns);
            read.push_back(row);
        }
        return false;  // nothing to save
    });
    if (result == RadiusSheet::NoSpreadsheetProgram) return result;
    // The callback returns false to avoid saving, so even a good read comes back as Unreadable.
    // The found flag, set when the sheet has rows, decides instead.
    if (!found) return RadiusSheet::Unreadable;
    cells = read;
    return RadiusSheet::Done;
}

RadiusSheet WriteRadiusSheet(const CString& workbookPath, const RadiusMatrix& cells)
{
    return WithWorkbook(workbookPath, [&](_Workbook& book) {
        int rows = 0, columns = 0;
        _Worksheet sheet = getExcelCount(book.GetWorksheets(), _T("new"), rows, columns);
        // Compares the name before any cell is set, so another sheet is never overwritten.
        if (sheet.GetName() != _T("new")) return false;
        Range all = sheet.GetCells();
        for (size_t i = 0; i < cells.size(); ++i)
            for (size_t j = 0; j < cells[i].size(); ++j)
                all.SetItem(COleVariant(long(i + 1)), COleVariant(long(j + 1)), COleVariant(cells[i][j]));
        return true;
    });
}

void RadiusRecords(const RadiusMatrix& cells, CArray<RoadDefaultAtt, RoadDefaultAtt&>& table)
{
    table.RemoveAll();
    if (cells.empty()) return;
    const std::vector<CString>& header = cells[0];
    for (size_t i = 1; i < cells.size(); ++i)
        for (size_t j = 1; j < cells[i].size() && j < header.size() && j <= i; ++j) {
            RoadDefaultAtt corner;
            corner.rowWidth = _ttof(cells[i][0]);
            corner.columnWidth = _ttof(header[j]);
            corner.radius = _ttof(cells[i][j]);
            table.Add(corner);
        }
}
