/*
 * Drives the spreadsheet wrappers as a client would and checks the outcome both through them and,
 * for saved files, with the outside checker. Most tests make a workbook with makeFixture, open it
 * through _Application and Workbooks, then read or edit cells through Range. The running program
 * and its installed state outlive a single wrapper, so the fixture resets them around each test.
 * Files are created under native paths but opened under Windows paths, which is why tests convert
 * between the two.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CommandOutput.h"
#include "office/Excel.h"
#include "office/internal/WorkbookFile.h"
#include "sys/Crt.h"
#include "sys/hostonly/Problems.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

using hostoffice::CellValue;

namespace {

// A settings workbook made by the outside writer: a table that starts at B3, and a second sheet.
std::wstring makeFixture(const char* name)
{
    // Cells are given as row, column, kind and value. The first sheet fills B3, C3, B4 and D5, so
    // its used range is B3:D5 with five empty cells; the second has only A1. The output of the
    // command is not examined, so a failed make shows up when the test opens the file.
    auto file = suite::TestDir() / name;
    xlcheck("make '" + file.string() +
            "' '[[\"图框\", [[3, 2, \"text\", \"名称\"], [3, 3, \"text\", \"1/4,1/2\"], [4, 2, \"number\", 12.345], "
            "[5, 4, \"boolean\", 1]]], [\"new\", [[1, 1, \"number\", 3]]]]'");
    return hostsys::windowsPath(file.string());
}

// The platform's text of a raw value, as the settings reader makes it.
CString cellText(const COleVariant& v)
{
    // Two decimals are enough for the reader being imitated: 12.345 becomes "12.35".
    if (v.vt == VT_R8) {
        CString s;
        s.Format(L"%1.2f", v.dblVal);
        // Zeros go before the point: "12.50" becomes "12.5", and "3.00" becomes "3." and then "3".
        // The point also protects whole numbers, so "100.00" ends as "100".
        s.TrimRight(L'0');
        s.TrimRight(L'.');
        return s;
    }
    // Empty cells and booleans both give an empty string here.
    return v.vt == VT_BSTR ? CString(v.bstrVal) : CString();
}

// Starts each test with the program installed. Afterwards it quits running instances, so that a
// workbook left open by a failed test cannot be found by the next one.
struct ExcelTest : ::testing::Test {
    void SetUp() override { hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::Installed); }
    void TearDown() override
    {
        hostoffice::quitAllSpreadsheetApplications();
        hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::Installed);
        // Leftover problems are taken so that a test which counts them starts from none.
        hostsys::takeProblems();
    }
};

TEST_F(ExcelTest, UsedRangeStartsAtTheFirstUsedCellAndGivesRawValues)
{
    std::wstring path = makeFixture("ParcelAttConfig.xls");
    _Application app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    app.SetVisible(FALSE);
    Workbooks books = app.GetWorkbooks();
    _Workbook book = books.Open(path.c_str());
    Worksheets sheets = book.GetWorksheets();
    ASSERT_EQ(sheets.GetCount(), 2);
    std::vector<CString> names;
    // Sheets are numbered from 1, and a numeric variant selects by position where a text variant
    // selects by name.
    for (long i = 1; i <= sheets.GetCount(); ++i) names.push_back(sheets.GetItem(COleVariant(i)).GetName());
    EXPECT_EQ(names, (std::vector<CString>{L"图框", L"new"}));
    EXPECT_THROW(sheets.GetItem(COleVariant(L"图框 ")), _com_error);  // names match exactly
    _Worksheet sheet = sheets.GetItem(COleVariant(L"图框"));
    Range used = sheet.GetUsedRange();
    EXPECT_EQ(used.GetRow(), 3);
    EXPECT_EQ(used.GetColumn(), 2);
    ASSERT_EQ(used.GetRows().GetCount(), 3);
    ASSERT_EQ(used.GetColumns().GetCount(), 3);
    // A range of several cells gives a two-dimensional array, with rows as dimension 1 and columns
    // as dimension 2, both counted from 1.
    COleSafeArray values(used.GetValue2());
    long rows = 0, columns = 0;
    values.GetUBound(1, &rows);
    values.GetUBound(2, &columns);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(columns, 3);
    std::vector<CString> texts;
    for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c) {
            long at[2] = {r, c};
            COleVariant v;
            values.GetElement(at, &v);
            texts.push_back(cellText(v));
        }
    // Row by row: B3, C3 and an empty D3; B4 and two empty cells; then two empty cells and the
    // boolean in D5.
    EXPECT_EQ(texts, (std::vector<CString>{L"名称", L"1/4,1/2", L"", L"12.35", L"", L"", L"", L"",
                                           L""}));  // a boolean gives no text
    // Positions are relative to the range, so row 2, column 1 of B3:D5 is B4. The raw value keeps
    // the third decimal that cellText rounds away.
    EXPECT_EQ(used.GetItem(COleVariant(2L), COleVariant(1L)).GetValue2().dblVal, 12.345);
    // A range of one cell gives the plain value and not a 1 by 1 array.
    EXPECT_EQ(sheets.GetItem(COleVariant(2L)).GetUsedRange().GetValue2().vt, VT_R8);
    book.Close(COleVariant(0L));
    app.Quit();
}

// Separates a program that is not registered from one that is registered but fails to start. In
// both cases CreateDispatch returns false and does not throw.
TEST_F(ExcelTest, TheProgramCanBeMissingOrUnableToStart)
{
    _Application app;
    hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::NotInstalled);
    EXPECT_FALSE(_Application::IsRegistered(L"Excel.Application"));
    EXPECT_FALSE(app.CreateDispatch(L"Excel.Application"));
    hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::CannotStart);
    EXPECT_TRUE(_Application::IsRegistered(L"Excel.Application"));
    EXPECT_FALSE(app.CreateDispatch(L"Excel.Application"));
    EXPECT_TRUE(app.m_lpDispatch == nullptr);
    // A wrapper without an object raises _com_error when called, the same type a failed call
    // gives, so clients need only one handler.
    EXPECT_THROW(app.GetWorkbooks(), _com_error);
    EXPECT_FALSE(_Application::IsRegistered(L"Word.Application"));
    _Worksheet none;
    EXPECT_TRUE(none.m_lpDispatch == nullptr);
    EXPECT_THROW(none.GetUsedRange(), _com_error);
}

TEST_F(ExcelTest, ARunningInstanceIsReusedWithItsUnsavedEdits)
{
    std::wstring path = makeFixture("mb.xls");
    {
        _Application first;
        ASSERT_TRUE(first.CreateDispatch(L"Excel.Application"));
        _Workbook book = first.GetWorkbooks().Open(path.c_str());
        // The used range of this sheet is A1 alone, so column 2 lies outside it. Writing B1 widens
        // the range to the two columns checked below.
        book.GetWorksheets()
            .GetItem(COleVariant(L"new"))
            .GetUsedRange()
            .SetItem(COleVariant(1L), COleVariant(2L), COleVariant(L"未保存"));
        // Visibility is set through this wrapper and read through another one later, which shows
        // that it belongs to the running program.
        first.SetVisible(TRUE);
    }  // the wrapper goes, the program keeps running
    _Application app;
    ASSERT_TRUE(app.AttachToRunning(L"Excel.Application"));
    EXPECT_TRUE(app.GetVisible());
    Workbooks books = app.GetWorkbooks();
    ASSERT_EQ(books.GetCount(), 1);
    _Workbook book = books.GetItem(COleVariant(1L));
    // Windows paths do not distinguish case, so the comparison ignores it.
    EXPECT_TRUE((book.GetPath() + L"\\" + book.GetName()).CompareNoCase(path.c_str()) == 0);
    EXPECT_FALSE(book.GetSaved());
    Range used = book.GetSheets().GetItem(COleVariant(L"new")).GetUsedRange();
    EXPECT_EQ(used.GetColumns().GetCount(), 2);
    EXPECT_EQ(CString(used.GetItem(COleVariant(1L), COleVariant(2L)).GetValue2().bstrVal), L"未保存");
    // Opening a path that is already open must not load the file again, which would lose the
    // unsaved cell.
    EXPECT_EQ(books.Open(path.c_str()).GetFullName(), book.GetFullName());  // the same workbook
    app.Quit();
    // Quitting invalidates wrappers still held for its workbooks, and no instance is left to
    // attach to.
    EXPECT_THROW(book.GetName(), _com_error);
    EXPECT_FALSE(app.AttachToRunning(L"Excel.Application"));
}

TEST_F(ExcelTest, WrittenCellsAreSavedInTheFormatTheNameSays)
{
    std::wstring path = makeFixture("RoadConfig.xls");
    _Application app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    _Workbook book = app.GetWorkbooks().Open(path.c_str());
    Range used = book.GetWorksheets().GetItem(COleVariant(L"new")).GetUsedRange();
    // Text written to a cell is converted when it is a plain number: "12.5" and "-3" become
    // numbers. "1E5" stays text although it could be read as 100000, and an empty string leaves
    // the cell empty.
    struct Case {
        const wchar_t* written;
        VARTYPE kind;
    } cases[] = {{L"12.5", VT_R8}, {L"-3", VT_R8}, {L"1E5", VT_BSTR}, {L"道路", VT_BSTR}, {L"", VT_EMPTY}};
    // Starting at column 2 keeps the 3 in A1, so the five cases go to B1 through F1.
    long column = 2;
    for (const Case& c : cases) {
        used.SetItem(COleVariant(1L), COleVariant(column), COleVariant(c.written));
        EXPECT_EQ(used.GetItem(COleVariant(1L), COleVariant(column)).GetValue2().vt, c.kind)
            << hostsys::toUtf8(c.written);
        ++column;
    }
    // A numeric variant is stored as it is, without the conversion that text goes through.
    used.SetItem(COleVariant(2L), COleVariant(1L), COleVariant(2.5));
    // TRUE asks for the changes to be saved before closing.
    book.Close(COleVariant(static_cast<short>(TRUE)));
    std::string native = hostsys::mapPath(path);
    // The whole dump is compared, so the untouched first sheet must survive the save too. F1 was
    // written as an empty string and does not appear.
    EXPECT_EQ(
        xlcheck("dump '" + native + "'"),
        "[[\"图框\", [[3, 2, \"text\", \"名称\"], [3, 3, \"text\", \"1/4,1/2\"], [4, 2, \"number\", 12.345], "
        "[5, 4, \"boolean\", 1]]], [\"new\", [[1, 1, \"number\", 3.0], [1, 2, \"number\", 12.5], "
        "[1, 3, \"number\", -3.0], [1, 4, \"text\", \"1E5\"], [1, 5, \"text\", \"道路\"], [2, 1, \"number\", 2.5]]]]");

    _Workbook again = app.GetWorkbooks().Open(path.c_str());
    std::wstring xlsx = hostsys::windowsPath((suite::TestDir() / "copy.xlsx").string());
    // SaveAs also moves the open workbook to the new name, as the next check shows.
    again.SaveAs(xlsx.c_str());
    EXPECT_EQ(again.GetName(), L"copy.xlsx");
    std::ifstream in(suite::TestDir() / "copy.xlsx", std::ios::binary);
    char magic[2] = {};
    in.read(magic, 2);
    // An .xlsx file is a zip package and begins with these two letters, so the extension did
    // choose the format.
    EXPECT_EQ(std::string(magic, 2), "PK");
    EXPECT_NE(xlcheck("dump '" + (suite::TestDir() / "copy.xlsx").string() + "'").find("[1, 4, \"text\", \"1E5\"]"),
              std::string::npos);
    app.Quit();
}

TEST_F(ExcelTest, TextsWithTheTextMarkerStayTextInBothFormats)
{
    std::wstring path = makeFixture("RoadConfig.xls");
    _Application app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    _Workbook book = app.GetWorkbooks().Open(path.c_str());
    Range used = book.GetWorksheets().GetItem(COleVariant(L"new")).GetUsedRange();
    long column = 1;
    // A leading apostrophe marks the rest as text and is not stored: "'007" becomes the text
    // "007". The unmarked "3.0" becomes the number 3.
    for (const wchar_t* written : {L"'007", L"'1.20", L"'道路", L"3.0"})
        used.SetItem(COleVariant(1L), COleVariant(column++), COleVariant(written));
    const COleVariant marked = used.GetItem(COleVariant(1L), COleVariant(1L)).GetValue2();
    ASSERT_EQ(marked.vt, VT_BSTR);
    EXPECT_EQ(CString(marked.bstrVal), CString(L"007"));
    book.Save();
    const std::string native = hostsys::mapPath(path);
    EXPECT_NE(xlcheck("dump '" + native + "'")
                  .find("[\"new\", [[1, 1, \"text\", \"007\"], [1, 2, \"text\", \"1.20\"], [1, 3, \"text\", "
                        "\"道路\"], [1, 4, \"number\", 3.0]"),
              std::string::npos);
    // Only marked text that looks like a number needs the "@" format. The third text could not be
    // mistaken for one and stays "General".
    EXPECT_NE(xlcheck("formats '" + native + "'")
                  .find("[\"new\", 1, 1, \"@\"], [\"new\", 1, 2, \"@\"], [\"new\", 1, 3, \"General\"]"),
              std::string::npos)
        << xlcheck("formats '" + native + "'");
    const std::wstring xlsx = hostsys::windowsPath((suite::TestDir() / "text.xlsx").string());
    book.SaveAs(xlsx.c_str());
    const std::string xlsxNative = (suite::TestDir() / "text.xlsx").string();
    EXPECT_NE(xlcheck("dump '" + xlsxNative + "'").find("[1, 1, \"text\", \"007\"], [1, 2, \"text\", \"1.20\"]"),
              std::string::npos);
    const std::string xlsxFormats = xlcheck("formats '" + xlsxNative + "'");
    // The same rule must hold in the .xlsx file, where the checker names the part and the cell.
    // sheet2.xml is the second sheet, "new".
    EXPECT_NE(xlsxFormats.find("\"A1\", \"@\"], [\"xl/worksheets/sheet2.xml\", \"B1\", \"@\"], "
                               "[\"xl/worksheets/sheet2.xml\", \"C1\", \"General\"]"),
              std::string::npos)
        << xlsxFormats;
    app.Quit();
}

// Covers a file that is not a workbook, one cut short and one that does not exist, then a save
// that the format cannot hold.
TEST_F(ExcelTest, UnreadableWorkbooksRaiseNamingTheFileAndStayUntouched)
{
    auto dir = suite::TestDir();
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything opens it.
    std::ofstream(dir / "foreign.xls") << "name,area\n";
    std::wstring good = makeFixture("good.xls");
    std::string native = hostsys::mapPath(good);
    std::ifstream in(native, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The first 600 bytes keep the real beginning of a workbook but lose the rest, so recognising
    // the start of the file is not enough to open it.
    std::ofstream(dir / "cut.xls", std::ios::binary) << bytes.substr(0, 600);
    _Application app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    Workbooks books = app.GetWorkbooks();
    for (const char* name : {"foreign.xls", "cut.xls", "missing.xls"}) {
        std::wstring path = hostsys::windowsPath((dir / name).string());
        try {
            books.Open(path.c_str());
            ADD_FAILURE() << name << " opened";
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
            // The message must contain the path as the caller gave it, in its Windows form.
            EXPECT_NE(e.Description().Find(path.c_str()), -1) << hostsys::toUtf8(e.Description().str());
        }
    }
    // One problem is recorded for each failed open, and none of the three leaves a workbook in the
    // collection.
    EXPECT_EQ(hostsys::takeProblems().size(), 3u);
    EXPECT_EQ(books.GetCount(), 0);
    std::ifstream cut(dir / "cut.xls", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(cut)), {}), bytes.substr(0, 600));

    // A save that cannot be written raises and leaves the workbook open with its edits.
    _Workbook book = books.Open(good.c_str());
    // GetCells counts from A1 of the sheet and not from the used range, so this is column 300 of
    // the sheet itself.
    book.GetWorksheets()
        .GetItem(COleVariant(1L))
        .GetCells()
        .SetItem(COleVariant(1L), COleVariant(300L), COleVariant(1.0));
    EXPECT_THROW(book.Close(COleVariant(static_cast<short>(TRUE))), _com_error);  // column 300 > .xls's 256
    EXPECT_EQ(books.GetCount(), 1);
    EXPECT_FALSE(book.GetSaved());
    std::ifstream same(native, std::ios::binary);
    // The failed save must leave the file on disk byte for byte as it was.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(same)), {}), bytes);
}

TEST_F(ExcelTest, OpenWorkbooksAreSavedAndClosedAsAUserWould)
{
    std::wstring path = makeFixture("open.xls");
    _Application app;
    ASSERT_TRUE(app.CreateDispatch(L"Excel.Application"));
    Workbooks books = app.GetWorkbooks();
    Range used = books.Open(path.c_str()).GetWorksheets().GetItem(COleVariant(L"new")).GetUsedRange();
    used.SetItem(COleVariant(1L), COleVariant(1L), COleVariant(L"改过"));
    // The result counts the workbooks saved. They are closed as well, so a second call finds none
    // and returns 0.
    EXPECT_EQ(hostoffice::saveOpenWorkbooks(), 1);
    EXPECT_EQ(books.GetCount(), 0);
    EXPECT_EQ(hostoffice::saveOpenWorkbooks(), 0);
    // What another reader finds on disk.
    _Workbook again = books.Open(path.c_str());
    // A1 is still the only used cell, so the value comes back as plain text and can go straight to
    // cellText.
    COleVariant v = again.GetWorksheets().GetItem(COleVariant(L"new")).GetUsedRange().GetValue2();
    EXPECT_EQ(cellText(v), CString(L"改过"));
}

}  // namespace
