// Sheets found by name and rows read as texts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/settings/test/StartedBase.h"
#include "base/settings/ExcelSheets.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

// Builds t.xls from two CSV files whose sheet names, "Data" and "data", differ only in case, then
// opens it through Excel automation. The tests share that layout and reach it through sheets_.
class ExcelSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::path dir = suite::TestDir();
        // The empty first row and first column move the used range to B2, so row 1 of the range is
        // "3.0,2.50,text". The apostrophe before 007 marks the cell as text, which keeps its
        // leading zeros.
        settingstest::WriteFile(dir / "a.csv", ",,\n,3.0,2.50,text\n,100,3.456,0\n,12.345,,'007\n");
        settingstest::WriteFile(dir / "b.csv", "x\n");
        std::string command = std::string(MKWORKBOOK) + " '" + (dir / "t.xls").string() +
                              "' 'Data=" + (dir / "a.csv").string() + "' 'data=" + (dir / "b.csv").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        ASSERT_TRUE(app_.CreateDispatch(_T("Excel.Application")));
        sheets_ = app_.GetWorkbooks().Open(settingstest::WinPath(dir / "t.xls")).GetWorksheets();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when Excel may not have been
        // started, hence the check on the pointer.
        if (app_.m_lpDispatch) app_.Quit();
    }

    _Application app_;
    Worksheets sheets_;
};

TEST_F(ExcelSheets, RowsOfTheUsedRangeAsTexts)
{
    int rows = -1, columns = -1;
    _Worksheet sheet = getExcelCount(sheets_, _T("Data"), rows, columns);
    ASSERT_NE(sheet.m_lpDispatch, nullptr);
    EXPECT_EQ(rows, 3) << "the used range starts at the first used row";
    EXPECT_EQ(columns, 3) << "and at the first used column";
    const wchar_t* const expected[][3] = {{L"3", L"2.5", L"text"}, {L"100", L"3.46", L"0"}, {L"12.35", L"", L"007"}};
    for (int r = 1; r <= 3; ++r) {
        CStringArray cells;
        // An item already in the array shows that getExcelData appends, so column c of the sheet
        // is found at cells[c + 1].
        cells.Add(_T("kept"));
        getExcelData(sheet, r, cells);
        ASSERT_EQ(cells.GetSize(), 4) << r;
        EXPECT_EQ(cells[0], _T("kept"));
        for (int c = 0; c < 3; ++c) EXPECT_EQ(cells[c + 1], expected[r - 1][c]) << "row " << r << " column " << c + 1;
    }
}

TEST_F(ExcelSheets, NameMustMatchExactly)
{
    int rows = -1, columns = -1;
    _Worksheet lower = getExcelCount(sheets_, _T("data"), rows, columns);
    EXPECT_EQ(lower.GetName(), _T("data"));
    EXPECT_EQ(rows, 1);
    for (LPCTSTR missing : {_T("Data "), _T("DATA"), _T("")}) {
        // Start values other than 0 prove that a failed search resets both counts instead of
        // leaving them as they were.
        rows = columns = 7;
        _Worksheet none = getExcelCount(sheets_, missing, rows, columns);
        EXPECT_EQ(none.m_lpDispatch, nullptr) << CString(missing).str();
        EXPECT_EQ(rows, 0);
        EXPECT_EQ(columns, 0);
        CStringArray cells;
        // A sheet that was not found can still be passed on: the array simply stays empty.
        getExcelData(none, 1, cells);
        EXPECT_EQ(cells.GetSize(), 0);
    }
}

// Excel hands back the value of a one-cell range as a plain value and not as an array, so this
// size is a case of its own for code that reads rows.
TEST_F(ExcelSheets, OneCellUsedRange)
{
    int rows = 0, columns = 0;
    _Worksheet sheet = getExcelCount(sheets_, _T("data"), rows, columns);
    CStringArray cells;
    getExcelData(sheet, 1, cells);
    ASSERT_EQ(cells.GetSize(), 1);
    EXPECT_EQ(cells[0], _T("x"));
}

}  // namespace
