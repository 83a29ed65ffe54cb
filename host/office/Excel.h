#pragma once
// The spreadsheet application ("Excel.Application") as the modules drive it through its automation
// wrappers: an application with its workbook collection, workbooks opened from .xls or .xlsx files (the
// bytes decide, not the name), their sheets by index (from 1) or exact name, a sheet's used range (from
// its first used row and column, not from A1), cells read as raw values and written, workbooks saved back
// in the format their name says, atomically. The application runs in-process: it lives from
// CreateDispatch until Quit, and while it lives AttachToRunning finds it, with its open workbooks and
// their unsaved edits.
//
// Wrappers are shared handles, as the platform's dispatch wrappers are; a default-constructed one is
// empty (m_lpDispatch null) and every call through it raises _com_error(E_POINTER). Calls that fail on
// the platform with a dispatch error raise _com_error(DISP_E_EXCEPTION or DISP_E_BADINDEX) with a
// description naming the file; a workbook that cannot be read is also reported (sys/hostonly/Problems.h).
//
// Sketch of use:
//     _Application app;
//     if (!app.CreateDispatch(_T("Excel.Application"))) { /* "cannot start" */ }
//     app.SetVisible(FALSE);
//     Workbooks books = app.GetWorkbooks();
//     _Workbook book = books.Open(path);
//     Worksheets sheets = book.GetWorksheets();
//     _Worksheet sheet = sheets.GetItem(COleVariant(1L));
//     Range used = sheet.GetUsedRange();
//     long rows = used.GetRows().GetCount(), columns = used.GetColumns().GetCount();
//     COleSafeArray values(used.GetValue2());
//     long at[2] = {row, column};  COleVariant v;  values.GetElement(at, &v);
//     used.SetItem(COleVariant(row), COleVariant(column), COleVariant(text));
//     book.Close(COleVariant(static_cast<short>(TRUE)));  app.Quit();
#include <memory>

#include "office/OleVariant.h"

namespace hostoffice {
struct ExcelApp;
struct ExcelBook;
struct RangeRef;
}  // namespace hostoffice

class Workbooks;
class _Workbook;
class Worksheets;
class _Worksheet;
class Range;

class _Application {
public:
    void* m_lpDispatch = nullptr;  // non-null while attached

    // Whether the program is registered at all (the class lookup by programmatic name).
    static BOOL IsRegistered(LPCTSTR progId);
    // Starts a new instance; FALSE when the program is not registered or cannot start.
    BOOL CreateDispatch(LPCTSTR progId);
    // Attaches to the instance that runs already (the first started that has not quit); FALSE when none.
    BOOL AttachToRunning(LPCTSTR progId);
    void ReleaseDispatch();

    Workbooks GetWorkbooks();
    BOOL GetVisible();
    void SetVisible(BOOL visible);
    long GetHwnd();
    // Closes every workbook without saving and ends the instance; its wrappers then raise.
    void Quit();

private:
    std::shared_ptr<hostoffice::ExcelApp> app_;
};

class Workbooks {
public:
    void* m_lpDispatch = nullptr;
    Workbooks() = default;
    explicit Workbooks(std::shared_ptr<hostoffice::ExcelApp> app);

    long GetCount();
    // By position from 1, or by name (letter case ignored).
    _Workbook GetItem(const COleVariant& index);
    // Opens the file (a Windows path; mapped), or gives the workbook of that file that is open already.
    _Workbook Open(LPCTSTR fileName);
    void Close();

private:
    std::shared_ptr<hostoffice::ExcelApp> app_;
};

class _Workbook {
public:
    void* m_lpDispatch = nullptr;
    _Workbook() = default;
    explicit _Workbook(std::shared_ptr<hostoffice::ExcelBook> book);

    CString GetName();      // the file name, as on disk
    CString GetPath();      // its folder in Windows form, without a trailing backslash
    CString GetFullName();  // folder, backslash, name
    Worksheets GetWorksheets();
    Worksheets GetSheets();
    BOOL GetSaved();
    // Writes the workbook in the format its name says (.xlsx or .xls); raises on failure (the file
    // on disk is then as it was, the workbook stays open and unsaved).
    void Save();
    void SaveAs(LPCTSTR fileName);
    // Saves first when saveChanges is true; an omitted or false argument discards the edits.
    void Close(const COleVariant& saveChanges = COleVariant());

private:
    std::shared_ptr<hostoffice::ExcelBook> book_;
};

class Worksheets {
public:
    void* m_lpDispatch = nullptr;
    Worksheets() = default;
    explicit Worksheets(std::shared_ptr<hostoffice::ExcelBook> book);

    long GetCount();
    // By position from 1, or by exact name; DISP_E_BADINDEX when there is none.
    _Worksheet GetItem(const COleVariant& index);

private:
    std::shared_ptr<hostoffice::ExcelBook> book_;
};
typedef Worksheets Sheets;

class _Worksheet {
public:
    void* m_lpDispatch = nullptr;
    _Worksheet() = default;
    _Worksheet(std::shared_ptr<hostoffice::ExcelBook> book, int index);

    CString GetName();
    long GetIndex();
    // From the first used row and column to the last; A1 alone on an empty sheet.
    Range GetUsedRange();
    Range GetCells();

private:
    std::shared_ptr<hostoffice::ExcelBook> book_;
    int index_ = 0;
};

class Range {
public:
    void* m_lpDispatch = nullptr;
    Range() = default;
    explicit Range(std::shared_ptr<const hostoffice::RangeRef> ref);

    // The same cells seen as rows or as columns: their GetCount counts rows or columns.
    Range GetRows();
    Range GetColumns();
    long GetCount();
    long GetRow();     // the sheet row of the first cell
    long GetColumn();  // the sheet column of the first cell
    // The cell at (row, column) counted from 1 at the range's first cell; it may lie outside the range.
    Range GetItem(const COleVariant& row, const COleVariant& column = COleVariant());
    void SetItem(const COleVariant& row, const COleVariant& column, const COleVariant& value);
    // One cell: its value; more: a two-dimensional array (rows, columns) from 1.
    COleVariant GetValue2();
    COleVariant GetValue() { return GetValue2(); }
    // Sets every cell of the range to the value.
    void SetValue2(const COleVariant& value);
    void SetValue(const COleVariant& value) { SetValue2(value); }
    void ClearContents();

private:
    std::shared_ptr<const hostoffice::RangeRef> ref_;
};

namespace hostoffice {

// Tests switch the program between present, present but unable to start, and absent.
enum class SpreadsheetProgram { Installed, CannotStart, NotInstalled };
void setSpreadsheetProgram(SpreadsheetProgram state);
// Ends every running instance without saving (between tests).
void quitAllSpreadsheetApplications();
// Saves and closes every workbook the running instances hold open, as a user would before another program
// reads the files; answers how many were saved (a failed save is raised, the rest stay open).
int saveOpenWorkbooks();

}  // namespace hostoffice
