/*
 * Runs a small spreadsheet application inside the process, behind the automation wrappers. A list
 * of running applications owns each ExcelApp, which owns its open ExcelBooks; the wrappers share
 * these objects and call require before touching them, so a wrapper left over after Quit or Close
 * raises an error. Ranges are small descriptions of a rectangle on a sheet, and cells are read or
 * written only when a value is asked for or set. Value arrays share a sheet's cell store, so
 * writes must go through writable, which copies a shared store first.
 */
#include "office/Excel.h"

#include <algorithm>

#include "office/internal/ValueGrid.h"
#include "office/internal/WorkbookFile.h"
#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

#define RPC_E_DISCONNECTED static_cast<HRESULT>(0x80010108L)

namespace hostoffice {

// Stays alive through the running list even when no wrapper holds it, which lets a later
// AttachToRunning find it. Once running is false, remaining wrappers raise instead of using it.
struct ExcelApp {
    bool running = true;
    bool visible = false;
    long hwnd = 0;
    std::vector<std::shared_ptr<ExcelBook>> books;
};

struct ExcelBook {
    // Weak because the application already owns its books; a strong pointer back would keep both
    // alive for good.
    std::weak_ptr<ExcelApp> app;
    std::string nativePath;
    std::wstring name, folder;
    WorkbookData data;
    WorkbookFormat format = WorkbookFormat::Xls;
    bool saved = true;
    // A wrapper can keep the book in memory after it is closed, so being closed is a flag and not
    // the end of the object.
    bool open = true;
};

// A rectangle on one sheet, with row and column counted from 1 and the sheet index from 0. The
// view changes only how the cells are counted and how a single index is read. The defaults
// describe A1 alone.
struct RangeRef {
    enum View { Cells, Rows, Columns };
    std::shared_ptr<ExcelBook> book;
    int sheet = 0;
    int row = 1, column = 1, rows = 1, columns = 1;
    View view = Cells;
};

namespace {

struct ProgramState {
    SpreadsheetProgram program = SpreadsheetProgram::Installed;
    std::vector<std::shared_ptr<ExcelApp>> running;  // in the order they started
    long nextHwnd = 0x10000;
};

ProgramState& state()
{
    // Created on first use and shared by the whole process, so applications outlive the wrappers
    // that started them.
    static ProgramState s;
    return s;
}

bool isSpreadsheetProgId(LPCTSTR progId)
{
    // The second test takes the name followed by a dot and anything after it; 18 is the length of
    // "Excel.Application." with its last dot.
    return progId && (hostsys::sameNameNoCase(progId, L"Excel.Application") ||
                      hostsys::sameNameNoCase(std::wstring(progId).substr(0, 18), L"Excel.Application."));
}

// The pointer only shows that a wrapper is attached. It owns nothing; the shared pointer beside it
// does.
void* dispatchOf(const void* p) { return const_cast<void*>(p); }

ExcelApp& require(const std::shared_ptr<ExcelApp>& app)
{
    if (!app) throw _com_error(E_POINTER, L"call through an empty spreadsheet application wrapper");
    if (!app->running) throw _com_error(RPC_E_DISCONNECTED, L"the spreadsheet application has quit");
    return *app;
}

ExcelBook& require(const std::shared_ptr<ExcelBook>& book)
{
    if (!book) throw _com_error(E_POINTER, L"call through an empty workbook wrapper");
    auto app = book->app.lock();
    // Three ways to be closed: the book itself was closed, its application object is gone, or the
    // application has quit.
    if (!book->open || !app || !app->running)
        throw _com_error(DISP_E_EXCEPTION, L"the workbook " + CString(book->name.c_str()) + L" is closed");
    return *book;
}

// The sheet's cells for writing: copied first when a value array still shares them.
CellStore& writable(ExcelBook& book, int sheet)
{
    std::shared_ptr<CellStore>& cells = book.data.sheets[static_cast<size_t>(sheet)].cells;
    // More than one owner means a value array still reads this store. The book moves to its own
    // copy and the array keeps the values it was given.
    if (cells.use_count() > 1) cells = std::make_shared<CellStore>(*cells);
    book.saved = false;
    return *cells;
}

long indexOf(const COleVariant& index)
{
    // Text, an omitted argument and arrays are refused. Numbers lose their fraction, so 2.9 counts
    // as 2.
    if (index.vt == VT_BSTR || index.vt == VT_EMPTY || index.isArray())
        throw _com_error(DISP_E_BADINDEX, L"not an index");
    return static_cast<long>(index.asDouble());
}

std::wstring baseName(const std::string& native)
{
    // Native paths use forward slashes: "/a/b.xls" gives "b.xls", and a path without a slash is
    // returned whole.
    size_t cut = native.find_last_of('/');
    return hostsys::fromUtf8(cut == std::string::npos ? native : native.substr(cut + 1));
}

std::wstring folderOf(const std::string& native)
{
    size_t cut = native.find_last_of('/');
    std::string folder = cut == std::string::npos ? std::string() : native.substr(0, cut);
    return hostsys::windowsPath(folder);
}

void save(ExcelBook& book, const std::string& nativePath, const std::wstring& name, const CString& shownPath)
{
    // The target's name is asked for the format, along with the book's present one, so SaveAs can
    // write another format than the file was read in.
    WorkbookFormat format = formatForName(name, book.format);
    std::wstring error;
    // A failure raises before the saved flag is set, so the edits still count as unsaved.
    if (!writeWorkbook(nativePath, book.data, format, error))
        throw _com_error(DISP_E_EXCEPTION, shownPath + L": " + CString(error.c_str()));
    book.saved = true;
}

}  // namespace

void setSpreadsheetProgram(SpreadsheetProgram program) { state().program = program; }

void quitAllSpreadsheetApplications()
{
    for (auto& app : state().running) {
        // The flags are cleared before the lists, because wrappers elsewhere may still hold these
        // objects and must find them ended.
        app->running = false;
        for (auto& book : app->books) book->open = false;
        app->books.clear();
    }
    state().running.clear();
}

int saveOpenWorkbooks()
{
    int saved = 0;
    for (auto& app : state().running) {
        Workbooks books(app);
        // Closing removes the book from the collection, so the loop runs from the last position to
        // the first and the remaining positions stay valid. A book without edits is closed and
        // counted too. An error from a save leaves the loop at once.
        for (long left = books.GetCount(); left > 0; --left) {
            books.GetItem(COleVariant(left)).Close(COleVariant(static_cast<short>(TRUE)));
            ++saved;
        }
    }
    return saved;
}

}  // namespace hostoffice

using namespace hostoffice;

BOOL _Application::IsRegistered(LPCTSTR progId)
{
    return isSpreadsheetProgId(progId) && state().program != SpreadsheetProgram::NotInstalled;
}

BOOL _Application::CreateDispatch(LPCTSTR progId)
{
    // Letting go first means that a failed start leaves the wrapper empty, not attached to the
    // earlier application.
    ReleaseDispatch();
    if (!IsRegistered(progId) || state().program == SpreadsheetProgram::CannotStart) return FALSE;
    app_ = std::make_shared<ExcelApp>();
    app_->hwnd = state().nextHwnd++;
    state().running.push_back(app_);
    m_lpDispatch = app_.get();
    return TRUE;
}

BOOL _Application::AttachToRunning(LPCTSTR progId)
{
    ReleaseDispatch();
    if (!IsRegistered(progId) || state().running.empty()) return FALSE;
    // Applications that quit are taken off the list, so the front is the oldest one still running.
    app_ = state().running.front();
    m_lpDispatch = app_.get();
    return TRUE;
}

void _Application::ReleaseDispatch()
{
    // Only this handle is dropped; the application goes on running with its books until Quit.
    app_.reset();
    m_lpDispatch = nullptr;
}

Workbooks _Application::GetWorkbooks()
{
    require(app_);
    return Workbooks(app_);
}

BOOL _Application::GetVisible() { return require(app_).visible ? TRUE : FALSE; }

void _Application::SetVisible(BOOL visible) { require(app_).visible = visible != FALSE; }

long _Application::GetHwnd() { return require(app_).hwnd; }

void _Application::Quit()
{
    // The reference stays valid after the application is erased from the list below, because app_
    // still holds it.
    ExcelApp& app = require(app_);
    app.running = false;
    for (auto& book : app.books) book->open = false;
    app.books.clear();
    auto& running = state().running;
    running.erase(std::remove(running.begin(), running.end(), app_), running.end());
}

// m_lpDispatch is declared before app_ and so is set first, while app still holds its pointer.
// With the members swapped it would be read after the move and be null. The other wrapper
// constructors rely on the same order.
Workbooks::Workbooks(std::shared_ptr<ExcelApp> app) : m_lpDispatch(dispatchOf(app.get())), app_(std::move(app)) {}

long Workbooks::GetCount() { return static_cast<long>(require(app_).books.size()); }

_Workbook Workbooks::GetItem(const COleVariant& index)
{
    ExcelApp& app = require(app_);
    if (index.vt == VT_BSTR) {
        for (auto& book : app.books)
            if (hostsys::sameNameNoCase(book->name, index.bstrVal)) return _Workbook(book);
        throw _com_error(DISP_E_BADINDEX, L"no open workbook is named " + index.asText());
    }
    long i = indexOf(index);
    if (i < 1 || i > static_cast<long>(app.books.size()))
        throw _com_error(DISP_E_BADINDEX, L"no open workbook at that position");
    return _Workbook(app.books[static_cast<size_t>(i - 1)]);
}

_Workbook Workbooks::Open(LPCTSTR fileName)
{
    ExcelApp& app = require(app_);
    CString shown = fileName ? fileName : L"";
    std::string native = hostsys::mapPath(shown.str());
    // Books are compared by mapped path, so two spellings that map to the same file share one book
    // and its unsaved edits.
    for (auto& book : app.books)
        if (book->nativePath == native) return _Workbook(book);
    auto book = std::make_shared<ExcelBook>();
    std::wstring error;
    // The new book joins the collection only after a successful read, so a failed open leaves the
    // collection as it was.
    if (!readWorkbook(native, book->data, book->format, error)) {
        hostsys::reportProblem(shown.str() + L": " + error);
        throw _com_error(DISP_E_EXCEPTION, shown + L": " + CString(error.c_str()));
    }
    book->app = app_;
    book->nativePath = native;
    book->name = baseName(native);
    book->folder = folderOf(native);
    app.books.push_back(book);
    return _Workbook(book);
}

void Workbooks::Close()
{
    ExcelApp& app = require(app_);
    // Edits are dropped without a save; wrappers of these books raise from here on.
    for (auto& book : app.books) book->open = false;
    app.books.clear();
}

_Workbook::_Workbook(std::shared_ptr<ExcelBook> book) : m_lpDispatch(dispatchOf(book.get())), book_(std::move(book)) {}

CString _Workbook::GetName() { return CString(require(book_).name.c_str()); }

CString _Workbook::GetPath() { return CString(require(book_).folder.c_str()); }

CString _Workbook::GetFullName()
{
    ExcelBook& book = require(book_);
    return CString((book.folder + L"\\" + book.name).c_str());
}

Worksheets _Workbook::GetWorksheets()
{
    require(book_);
    return Worksheets(book_);
}

Worksheets _Workbook::GetSheets() { return GetWorksheets(); }

BOOL _Workbook::GetSaved() { return require(book_).saved ? TRUE : FALSE; }

void _Workbook::Save()
{
    ExcelBook& book = require(book_);
    save(book, book.nativePath, book.name, CString((book.folder + L"\\" + book.name).c_str()));
}

void _Workbook::SaveAs(LPCTSTR fileName)
{
    ExcelBook& book = require(book_);
    CString shown = fileName ? fileName : L"";
    std::string native = hostsys::mapPath(shown.str());
    // The book takes its new path, name and folder only after the write has succeeded. If it
    // raises, the book still belongs to its old file.
    save(book, native, baseName(native), shown);
    book.nativePath = native;
    book.name = baseName(native);
    book.folder = folderOf(native);
}

void _Workbook::Close(const COleVariant& saveChanges)
{
    ExcelBook& book = require(book_);
    // Any nonzero value means yes, which covers both VARIANT_TRUE (-1) and a short TRUE (1).
    bool wanted = saveChanges.vt == VT_BOOL ? saveChanges.boolVal != 0 : saveChanges.asDouble() != 0;
    // The save comes before the book is marked closed: if it raises, the book stays open and in
    // the collection with its edits.
    if (wanted && !book.saved) Save();
    book.open = false;
    if (auto app = book.app.lock())
        app->books.erase(std::remove(app->books.begin(), app->books.end(), book_), app->books.end());
}

Worksheets::Worksheets(std::shared_ptr<ExcelBook> book) : m_lpDispatch(dispatchOf(book.get())), book_(std::move(book))
{}

long Worksheets::GetCount() { return static_cast<long>(require(book_).data.sheets.size()); }

_Worksheet Worksheets::GetItem(const COleVariant& index)
{
    ExcelBook& book = require(book_);
    if (index.vt == VT_BSTR) {
        // Sheet names must match exactly, letter case included, unlike workbook names.
        for (size_t i = 0; i < book.data.sheets.size(); ++i)
            if (book.data.sheets[i].name == index.bstrVal) return _Worksheet(book_, static_cast<int>(i));
        throw _com_error(DISP_E_BADINDEX, L"no sheet is named " + index.asText());
    }
    long i = indexOf(index);
    if (i < 1 || i > static_cast<long>(book.data.sheets.size()))
        throw _com_error(DISP_E_BADINDEX, L"no sheet at that position");
    return _Worksheet(book_, static_cast<int>(i - 1));
}

_Worksheet::_Worksheet(std::shared_ptr<ExcelBook> book, int index)
    : m_lpDispatch(dispatchOf(book.get())), book_(std::move(book)), index_(index)
{}

CString _Worksheet::GetName() { return CString(require(book_).data.sheets[static_cast<size_t>(index_)].name.c_str()); }

long _Worksheet::GetIndex()
{
    require(book_);
    return index_ + 1;
}

Range _Worksheet::GetUsedRange()
{
    ExcelBook& book = require(book_);
    CellRect used = book.data.sheets[static_cast<size_t>(index_)].cells->used();
    auto ref = std::make_shared<RangeRef>();
    ref->book = book_;
    ref->sheet = index_;
    // An empty sheet keeps the RangeRef defaults, which is A1 alone. Otherwise both ends count:
    // first row 3 and last row 7 make 5 rows.
    if (!used.empty()) {
        ref->row = used.firstRow;
        ref->column = used.firstColumn;
        ref->rows = used.lastRow - used.firstRow + 1;
        ref->columns = used.lastColumn - used.firstColumn + 1;
    }
    return Range(ref);
}

Range _Worksheet::GetCells()
{
    require(book_);
    auto ref = std::make_shared<RangeRef>();
    ref->book = book_;
    ref->sheet = index_;
    // Covers the largest sheet whatever the file holds, so GetItem on it takes plain sheet
    // coordinates.
    ref->rows = kXlsxMaxRows;
    ref->columns = kXlsxMaxColumns;
    return Range(ref);
}

Range::Range(std::shared_ptr<const RangeRef> ref) : m_lpDispatch(dispatchOf(ref.get())), ref_(std::move(ref)) {}

namespace {

const RangeRef& requireRange(const std::shared_ptr<const RangeRef>& ref)
{
    // Checks the book as well, so a range raises once its workbook is closed.
    if (!ref) throw _com_error(E_POINTER, L"call through an empty range wrapper");
    require(ref->book);
    return *ref;
}

Range view(const RangeRef& ref, RangeRef::View v, int row, int column, int rows, int columns)
{
    // Starts from a copy to keep the book and sheet; the source range is shared by other wrappers
    // and must not change.
    auto out = std::make_shared<RangeRef>(ref);
    out->view = v;
    out->row = row;
    out->column = column;
    out->rows = rows;
    out->columns = columns;
    // Both corners must lie on the sheet. A range of 3 rows from row 5 ends at 5 + 3 - 1 = 7.
    if (row < 1 || column < 1 || row + rows - 1 > kXlsxMaxRows || column + columns - 1 > kXlsxMaxColumns)
        throw _com_error(DISP_E_BADINDEX, L"the cell lies outside the sheet");
    return Range(out);
}

}  // namespace

Range Range::GetRows()
{
    const RangeRef& r = requireRange(ref_);
    return view(r, RangeRef::Rows, r.row, r.column, r.rows, r.columns);
}

Range Range::GetColumns()
{
    const RangeRef& r = requireRange(ref_);
    return view(r, RangeRef::Columns, r.row, r.column, r.rows, r.columns);
}

long Range::GetCount()
{
    const RangeRef& r = requireRange(ref_);
    if (r.view == RangeRef::Rows) return r.rows;
    if (r.view == RangeRef::Columns) return r.columns;
    return static_cast<long>(static_cast<long long>(r.rows) * r.columns);
}

long Range::GetRow() { return requireRange(ref_).row; }

long Range::GetColumn() { return requireRange(ref_).column; }

Range Range::GetItem(const COleVariant& row, const COleVariant& column)
{
    const RangeRef& r = requireRange(ref_);
    long i = indexOf(row);
    if (column.vt == VT_EMPTY) {
        // One index: the nth row of a row view, the nth column of a column view, else the nth cell.
        if (r.view == RangeRef::Rows)
            return view(r, RangeRef::Cells, r.row + static_cast<int>(i) - 1, r.column, 1, r.columns);
        if (r.view == RangeRef::Columns)
            return view(r, RangeRef::Cells, r.row, r.column + static_cast<int>(i) - 1, r.rows, 1);
        // Cells are counted along each row and then down. In a range 4 columns wide, index 6 gives
        // at = 5, which is one row down and one column to the right of the first cell.
        long at = i - 1;
        return view(r, RangeRef::Cells, r.row + static_cast<int>(at / r.columns),
                    r.column + static_cast<int>(at % r.columns), 1, 1);
    }
    long j = indexOf(column);
    // Limits the indices before they are narrowed to int and added. Zero and negative values pass
    // here because the cell may lie before the range: row index 0 in a range that starts at row 3
    // is row 2. view then checks the final position.
    if (i < -kXlsxMaxRows || i > kXlsxMaxRows || j < -kXlsxMaxColumns || j > kXlsxMaxColumns)
        throw _com_error(DISP_E_BADINDEX, L"the cell lies outside the sheet");
    return view(r, RangeRef::Cells, r.row + static_cast<int>(i) - 1, r.column + static_cast<int>(j) - 1, 1, 1);
}

void Range::SetItem(const COleVariant& row, const COleVariant& column, const COleVariant& value)
{
    // With an omitted column on a row or column view, GetItem gives a whole row or column, and the
    // value fills all of it.
    GetItem(row, column).SetValue2(value);
}

COleVariant Range::GetValue2()
{
    const RangeRef& r = requireRange(ref_);
    const auto& cells = r.book->data.sheets[static_cast<size_t>(r.sheet)].cells;
    if (r.rows == 1 && r.columns == 1) return toVariant(cells->get(r.row, r.column));
    auto grid = std::make_shared<ValueGrid>();
    // The array shares the cell store instead of copying it, so even a large range costs little to
    // read. Later writes go through writable and do not change the array.
    grid->cells = cells;
    grid->firstRow = r.row;
    grid->firstColumn = r.column;
    grid->rows = r.rows;
    grid->columns = r.columns;
    return COleVariant::array(grid);
}

void Range::SetValue2(const COleVariant& value)
{
    const RangeRef& r = requireRange(ref_);
    // Checked before writable, so a refused fill neither copies the cells nor marks the book
    // unsaved. The product is taken in long long, and exactly 1000000 cells are still accepted.
    if (static_cast<long long>(r.rows) * r.columns > 1000000)
        throw _com_error(DISP_E_EXCEPTION, L"the range is too large to fill");
    // When the value is an array read from this same sheet, the sheet gets its own copy here. The
    // loop then reads the old cells while writing the new ones, even if the two ranges overlap.
    CellStore& cells = writable(*r.book, r.sheet);
    for (int i = 0; i < r.rows; ++i)
        for (int j = 0; j < r.columns; ++j) {
            if (value.isArray()) {
                const ValueGrid& g = *value.grid();
                cells.set(r.row + i, r.column + j,
                          i < g.rows && j < g.columns ? g.cells->get(g.firstRow + i, g.firstColumn + j) : CellValue());
            } else {
                cells.set(r.row + i, r.column + j, fromVariant(value));
            }
        }
}

void Range::ClearContents()
{
    const RangeRef& r = requireRange(ref_);
    // The rectangle includes its last row and column: 3 rows from row 2 end at row 4. The size
    // limit of SetValue2 does not apply here.
    writable(*r.book, r.sheet).clear(CellRect{r.row, r.column, r.row + r.rows - 1, r.column + r.columns - 1});
}
