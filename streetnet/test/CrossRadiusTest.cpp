// The junction-radius table: the settings records of a matrix, and K37_JCSZ editing the grid, saving to the
// sheet "new" and the settings table, and reloading the sheet "default".
#include <gtest/gtest.h>

#include <filesystem>

#include "streetnet/test/RoadCommandSession.h"
#include "base/settings/DistOptbook.h"
#include "testsupport/SuiteTest.h"
#include "streetnet/ui/CrossRadiusDlg.h"
#include "streetnet/ui/CrossRadiusTable.h"
#include "win/Resources.h"

namespace {

// Checks the radius grid twice: as a plain conversion from cell texts to records, and through
// scripted dialog sessions that end in a workbook sheet and in g_Optbook.roadDefaults. The fixture
// copies the installed workbook into the session root, so edits stay in that copy. RunOk plays a
// command with its dialog steps, after which a test reads the sheet back and compares it with the
// table in memory. Row 0 and column 0 of a grid hold the widths, so radii start at index 1.
TEST(CrossRadiusTable, TheLowerTriangleBecomesTheRecordsRowByRow)
{
    // The 99s above the diagonal must not turn up in a record, and abc must read as radius 0
    // without its record being dropped. Row 12, column 7 holds 8 and becomes {12, 7, 8}, the
    // second record.
    const RadiusMatrix cells = {{L"宽度", L"7", L"12", L"16"},
                                {L"7", L"6", L"99", L"99"},
                                {L"12", L"8", L"9", L"99"},
                                {L"16", L"10", L"abc", L"12"}};
    CArray<RoadDefaultAtt, RoadDefaultAtt&> table;
    RadiusRecords(cells, table);
    const double expected[][3] = {{7, 7, 6}, {12, 7, 8}, {12, 12, 9}, {16, 7, 10}, {16, 12, 0}, {16, 16, 12}};
    // Three widths give 1 + 2 + 3 = 6 records. The assertion stops the test before the loop can
    // index past a shorter table.
    ASSERT_EQ(table.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(table[i].rowWidth, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(table[i].columnWidth, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(table[i].radius, expected[i][2]) << i;
    }
}

class CrossRadius : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(m_root / "Sys" / "Customer" / "道路");
        fs::copy_file(suite::InstallRoot() / "Sys" / "Customer" / "道路" / "RoadConfig.xls", Workbook(),
                      fs::copy_options::overwrite_existing);
        RegisterCrossRadiusResources(nullptr);
    }
    void TearDown() override
    {
        win::UnregisterResources(nullptr);
        RoadCommandSession::TearDown();
    }
    std::filesystem::path Workbook() const { return m_root / "Sys" / "Customer" / "道路" / "RoadConfig.xls"; }
    // The read is checked with EXPECT because gtest's ASSERT macros need a function returning
    // void. After a failed read the test goes on with whatever the grid holds.
    RadiusMatrix Sheet(const wchar_t* name)
    {
        RadiusMatrix cells;
        EXPECT_EQ(ReadRadiusSheet(RoadConfigPath(), name, cells), RadiusSheet::Done);
        return cells;
    }
};

TEST_F(CrossRadius, EditedCellsReachTheSheetAndOnlyTheLowerTriangleTheTable)
{
    RunOk({L"K37_JCSZ", L"<dialog cell 566 2 1>", L"<dialog type 566 9>", L"<dialog key 0 enter>",
           L"<dialog cell 566 1 2>", L"<dialog type 566 77>", L"<dialog ok>"});
    RadiusMatrix sheet = Sheet(L"new");
    ASSERT_GE(sheet.size(), 3u);
    EXPECT_EQ(sheet[2][1], L"9");
    EXPECT_EQ(sheet[1][2], L"77");
    // Nine widths fill a lower triangle of 9 * 10 / 2 = 45 records, the diagonal included. Record
    // 1 is row 2, column 1, the cell that was set to 9.
    ASSERT_EQ(g_Optbook.roadDefaults.GetSize(), 45);
    EXPECT_DOUBLE_EQ(g_Optbook.roadDefaults[1].rowWidth, 12);
    EXPECT_DOUBLE_EQ(g_Optbook.roadDefaults[1].columnWidth, 7);
    EXPECT_DOUBLE_EQ(g_Optbook.roadDefaults[1].radius, 9);
    // The 77 was typed above the diagonal, so it belongs in the sheet but in no record.
    for (int i = 0; i < g_Optbook.roadDefaults.GetSize(); ++i) EXPECT_NE(g_Optbook.roadDefaults[i].radius, 77);
    // The defaults, cancelled: nothing changes; confirmed: they become the sheet "new" and the table.
    RunOk({L"K37_JCSZ", L"<dialog click 565>", L"<dialog cancel>"});
    EXPECT_EQ(Sheet(L"new")[2][1], L"9");
    EXPECT_DOUBLE_EQ(g_Optbook.roadDefaults[1].radius, 9);
    RunOk({L"K37_JCSZ", L"<dialog click 565>", L"<dialog ok>"});
    sheet = Sheet(L"new");
    EXPECT_EQ(sheet, Sheet(L"default"));
    EXPECT_DOUBLE_EQ(g_Optbook.roadDefaults[1].radius, 6);
}

TEST_F(CrossRadius, AMissingWorkbookLeavesTheTableAsItWas)
{
    std::filesystem::remove(Workbook());
    // Emptied first, so that a table filled in spite of the missing workbook would show.
    g_Optbook.roadDefaults.RemoveAll();
    RunOk({L"K37_JCSZ", L"<dialog answer 1>", L"<dialog ok>", L"<dialog answer 1>"});
    EXPECT_EQ(g_Optbook.roadDefaults.GetSize(), 0);
    EXPECT_FALSE(std::filesystem::exists(Workbook()));
}

}  // namespace

// A radius that reads as no finite number is refused at OK, the table and the sheet as they were; typed again
// it is taken.
TEST_F(CrossRadius, NonFiniteRadiiAreRefusedAtOk)
{
    const RadiusMatrix before = Sheet(L"new");
    for (const wchar_t* bad : {L"1e400", L"inf", L"nan"}) {
        // The refused OK leaves the dialog open, so the script needs the cancel to end it.
        RunOk({L"K37_JCSZ", L"<dialog cell 566 2 1>", std::wstring(L"<dialog type 566 ") + bad + L">",
               L"<dialog key 0 enter>", L"<dialog ok>", L"<dialog cancel>"});
        EXPECT_NE(Transcript().find(L"不是有限的数值"), std::wstring::npos) << hostsys::toUtf8(Transcript());
        EXPECT_EQ(Sheet(L"new"), before);
    }
    RunOk({L"K37_JCSZ", L"<dialog cell 566 2 1>", L"<dialog type 566 9>", L"<dialog key 0 enter>", L"<dialog ok>"});
    EXPECT_EQ(Sheet(L"new")[2][1], L"9");
}
