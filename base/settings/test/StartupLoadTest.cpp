// The start-up load of g_Optbook through base's load handler: the shipped installation data, workbooks
// with odd sheets, workbooks that cannot be read and a spreadsheet program that does not start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/settings/test/StartedBase.h"
#include "ed/hostonly/HostScript.h"
#include "office/Excel.h"
#include "testsupport/SuiteTest.h"
#include "win/hostonly/DialogScript.h"

using settingstest::ReadFile;
using settingstest::StartedBase;
using settingstest::WinPath;
using settingstest::WriteFile;
namespace fs = std::filesystem;

namespace {

// A copy of the installation's data tree, so that writing back cannot touch the installation.
fs::path CopyOfShippedTree()
{
    // Each call fills the folder of the running test, so what one test writes back is not read by
    // another.
    fs::path root = suite::TestDir();
    suite::CopyInstalledSys(root / "Sys");
    return root;
}

// These paths are relative to a root; the tests join them to their own folder.
const fs::path kParcelBook = fs::path("Sys") / "Customer" / "地块" / "ParcelAttConfig.xls";
const fs::path kRoadBook = fs::path("Sys") / "Customer" / "道路" / "RoadConfig.xls";
const fs::path kSystemBook = fs::path("Sys") / "SysConfig.xls";

// A workbook from sheets given as CSV text, through the build's workbook tool.
void MakeWorkbook(const fs::path& book, std::initializer_list<std::pair<const char*, const char*>> sheets)
{
    fs::create_directories(book.parent_path());
    // The command takes the workbook first and then one quoted name=file argument per sheet, in
    // the order of the list.
    std::string command = std::string(MKWORKBOOK) + " '" + book.string() + "'";
    for (const auto& [name, csv] : sheets) {
        // The command grows with each sheet added, so its length gives every CSV file of one
        // workbook a different name.
        fs::path source = book.parent_path() / (book.stem().string() + "-" + std::to_string(command.size()) + ".csv");
        WriteFile(source, csv);
        command += " '" + std::string(name) + "=" + source.string() + "'";
    }
    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // goes on.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Serves two kinds of test: those where the sizes come from the shipped workbook and those where
// they stand in for a frame sheet that could not be read. Both must give the same five sizes, of
// which the first and the last are compared in detail.
void ExpectStandardPaperSizes(const CDistOptbook& book)
{
    ASSERT_EQ(book.paperSizes.GetSize(), 5);
    const CPaperParam& a0 = book.paperSizes[0];
    EXPECT_EQ(a0.name, _T("A0"));
    EXPECT_DOUBLE_EQ(a0.length, 1189);
    EXPECT_DOUBLE_EQ(a0.width, 841);
    EXPECT_DOUBLE_EQ(a0.leftMargin, 25);
    EXPECT_DOUBLE_EQ(a0.rightMargin, 10);
    EXPECT_EQ(a0.extensions, _T("1/4,1/2,3/4,1"));
    const CPaperParam& a4 = book.paperSizes[4];
    EXPECT_EQ(a4.name, _T("A4"));
    EXPECT_DOUBLE_EQ(a4.length, 297);
    EXPECT_DOUBLE_EQ(a4.width, 210);
    EXPECT_DOUBLE_EQ(a4.topMargin, 5);
    EXPECT_DOUBLE_EQ(a4.bottomMargin, 5);
}

TEST(StartupLoad, ShippedDataFillsEveryConfigurationMember)
{
    fs::path root = CopyOfShippedTree();
    StartedBase base(root);
    const CDistOptbook& b = g_Optbook;

    // Lists that are checked with a lower bound may grow with the shipped data; the records
    // compared by index must keep their places.
    ASSERT_GE(b.parcelDefaults.GetSize(), 20);
    EXPECT_EQ(b.parcelDefaults[0].name, _T("用地性质")) << "the title record";
    // The title row is kept as record 0 in this list, so the data rows start at index 1.
    EXPECT_EQ(b.parcelDefaults[2].name, _T("R2"));
    EXPECT_EQ(b.parcelDefaults[2].ljl, _T("2.5"));
    EXPECT_EQ(b.parcelDefaults[2].hjrs, _T("3.2"));
    ASSERT_EQ(b.parcelAttributesAll.GetSize(), 16);
    EXPECT_EQ(b.parcelAttributesAll[15].name, _T("用地面积构成比"));
    EXPECT_EQ(b.parcelAttributesAll[15].flag, 0);
    ASSERT_EQ(b.parcelAttributes.GetSize(), 16) << "replaced by the configuration's list";
    EXPECT_EQ(b.parcelAttributes[1].tag, _T("用地性质"));
    ASSERT_GE(b.parcelClasses.GetSize(), 40);
    EXPECT_EQ(b.parcelClasses[0].firstColumn, _T("R"));
    EXPECT_EQ(b.parcelClasses[0].secondColumn, _T("居住用地"));
    // Nine widths give 1 + 2 + ... + 9 = 45 pairs, stored row by row. Index 0 is therefore the
    // narrowest road with itself and index 44 the widest with itself.
    ASSERT_EQ(b.roadDefaults.GetSize(), 45) << "lower triangle of nine widths";
    EXPECT_DOUBLE_EQ(b.roadDefaults[0].rowWidth, 7);
    EXPECT_DOUBLE_EQ(b.roadDefaults[0].columnWidth, 7);
    EXPECT_DOUBLE_EQ(b.roadDefaults[0].radius, 6);
    EXPECT_DOUBLE_EQ(b.roadDefaults[44].rowWidth, 60);
    EXPECT_DOUBLE_EQ(b.roadDefaults[44].columnWidth, 60);
    EXPECT_DOUBLE_EQ(b.roadDefaults[44].radius, 30);
    ExpectStandardPaperSizes(b);

    ASSERT_GE(b.kindHatches.GetSize(), 40);
    EXPECT_EQ(b.kindHatches[0].name, _T("用地代码")) << "the title record";
    EXPECT_EQ(b.kindHatches[3].name, _T("R2"));
    EXPECT_EQ(b.kindHatches[3].parentname, _T("R"));
    EXPECT_EQ(b.kindHatches[3].colorindex, _T("50"));
    EXPECT_EQ(b.attHatches.GetSize(), 4);
    EXPECT_EQ(b.hatchByLandUse, 1);
    EXPECT_EQ(b.hatchMatchMode, 2);
    EXPECT_EQ(b.hatchAttribute, _T("用地面积"));
    EXPECT_EQ(b.boardOneSections.GetSize(), 4);
    EXPECT_EQ(b.boardTwoSections.GetSize(), 2);
    EXPECT_EQ(b.boardThreeSections.GetSize(), 3);
    EXPECT_EQ(b.boardFourSections.GetSize(), 3);
    ASSERT_GE(b.treeSpecies.GetSize(), 9);
    EXPECT_EQ(b.treeSpecies[0].speciesName, _T("香樟"));
    EXPECT_EQ(b.treeSpecies[0].latinName, _T("Cinnamomum camphora"));
    ASSERT_EQ(b.shortcutGroups.GetSize(), 4);
    EXPECT_EQ(b.shortcutGroups[0].groupName, _T("绘图命令"));
    EXPECT_EQ(b.shortcutGroups[0].commands[0], _T("LINE"));
    EXPECT_EQ(b.shortcutGroups[0].aliases[0], _T("L"));
    EXPECT_EQ(b.shortcutGroups[0].descriptions[0], _T("直线"));
}

TEST(StartupLoad, ShippedFilesWrittenBackUnchangedAreTheSameBytes)
{
    fs::path root = CopyOfShippedTree();
    StartedBase base(root);
    // The originals are read from the installation, since the files below root have been
    // overwritten by the time they are compared.
    const fs::path installed = suite::InstallRoot() / "Sys";
    const fs::path sys = root / "Sys";
    g_Optbook.writeXml(WinPath(sys / "Customer" / "地块" / "config.xml"));
    g_Optbook.writeRoadBoardXml(CString());
    g_Optbook.writeSzcsXml(WinPath(sys / "Customer" / "szconfig.xml"));
    g_Optbook.WriteShortKey(CString());
    for (const char* file :
         {"Customer/地块/config.xml", "Customer/道路/RoadBoard.xml", "Customer/szconfig.xml", "acad.pgp"}) {
        SCOPED_TRACE(file);
        std::string original = ReadFile(installed / file);
        // ReadFile gives an empty text for a file it cannot open, so without this check two
        // missing files would pass as equal.
        ASSERT_FALSE(original.empty());
        EXPECT_EQ(ReadFile(sys / file), original);
    }
}

// Switches the spreadsheet program off for the life of the object. The destructor switches it back
// on even when an assertion leaves the test early, so later tests in the same process are not
// affected.
struct SpreadsheetCannotStart {
    SpreadsheetCannotStart() { hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::CannotStart); }
    ~SpreadsheetCannotStart() { hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::Installed); }
};

// Without the spreadsheet program nothing is read, not even the XML and alias files; only the standard
// paper sizes stand in for the frame table, which the frame commands cannot do without.
TEST(StartupLoad, SpreadsheetProgramUnableToStart)
{
    fs::path root = CopyOfShippedTree();
    // Has to stand before StartedBase, whose constructor runs the load. Destruction goes the other
    // way round, so base is unloaded before the program is available again.
    SpreadsheetCannotStart cannotStart;
    // Discards output left by earlier tests, so that the lines gathered below belong to this load.
    win::TakeOutput();
    StartedBase base(root);
    std::wstring shown;
    for (const std::wstring& line : win::TakeOutput()) shown += line + L"\n";
    EXPECT_NE(shown.find(L"无法初始化excel"), std::wstring::npos) << shown;
    const CDistOptbook& b = g_Optbook;
    EXPECT_EQ(b.parcelDefaults.GetSize(), 0);
    EXPECT_EQ(b.parcelAttributes.GetSize(), 0);
    EXPECT_EQ(b.parcelAttributesAll.GetSize(), 0);
    EXPECT_EQ(b.parcelClasses.GetSize(), 0);
    EXPECT_EQ(b.roadDefaults.GetSize(), 0);
    EXPECT_EQ(b.kindHatches.GetSize(), 0);
    EXPECT_EQ(b.attHatches.GetSize(), 0);
    EXPECT_EQ(b.boardOneSections.GetSize(), 0);
    EXPECT_EQ(b.treeSpecies.GetSize(), 0);
    EXPECT_EQ(b.shortcutGroups.GetSize(), 0);
    ExpectStandardPaperSizes(b);
}

TEST(StartupLoad, OddSheets)
{
    fs::path root = suite::TestDir();
    // The "new" sheet has nine titles but ten values in its data row, and the widest row sets the
    // column count. In the attribute sheet the third column tests how a flag is read: "1.9" is cut
    // to 1 and "x" gives 0.
    MakeWorkbook(root / kParcelBook,
                 {{"new", "代码,容积率,建筑密度,绿地率,限高,自行车,机动车,户数,户均\nR2,2.5,30,35,54,1,1,0,3.2,备注\n"},
                  {"属性列表", "名称,标记,显示\n容积率,RJL,1.9\n绿地率,LDL,x\n"},
                  {"地块类别", "代码,名称\nR,居住用地\n"}});
    // The first row and the first column hold road widths, and the cells on and below the diagonal
    // hold radii. The cell in row 30 under column 20 is 15, which becomes the record {30, 20, 15}.
    MakeWorkbook(root / kRoadBook, {{"new", "宽度,12,20,30\n12,8,,\n20,9,12,\n30,10,15,20\n"}});
    // The quotes keep "1/4,1/2" together as one cell; without them its comma would start a ninth
    // column.
    MakeWorkbook(root / kSystemBook, {{"图框", "图幅,长,宽,左,右,上,下,加长\nA3,420,297,12.345,5,5,5,\"1/4,1/2\"\n"}});
    StartedBase base(root);
    const CDistOptbook& b = g_Optbook;

    EXPECT_EQ(b.parcelDefaults.GetSize(), 0) << "a note in a tenth column makes the sheet too wide";
    // This root has no config.xml to replace the list, so it holds the two rows of the sheet,
    // without the title row.
    ASSERT_EQ(b.parcelAttributes.GetSize(), 2);
    EXPECT_EQ(b.parcelAttributes[0].tag, _T("RJL"));
    EXPECT_EQ(b.parcelAttributes[0].flag, 1);
    EXPECT_EQ(b.parcelAttributes[1].flag, 0);
    EXPECT_EQ(b.parcelAttributesAll.GetSize(), 2);
    ASSERT_EQ(b.parcelClasses.GetSize(), 1);

    // Three widths give 1 + 2 + 3 = 6 records, row by row, each with the row width first, then the
    // column width and the radius.
    const double expected[][3] = {{12, 12, 8}, {20, 12, 9}, {20, 20, 12}, {30, 12, 10}, {30, 20, 15}, {30, 30, 20}};
    ASSERT_EQ(b.roadDefaults.GetSize(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(b.roadDefaults[i].rowWidth, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(b.roadDefaults[i].columnWidth, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(b.roadDefaults[i].radius, expected[i][2]) << i;
    }
    ASSERT_EQ(b.paperSizes.GetSize(), 1);
    EXPECT_DOUBLE_EQ(b.paperSizes[0].leftMargin, 12.35) << "numbers pass through their two-decimal text";
    EXPECT_EQ(b.paperSizes[0].extensions, _T("1/4,1/2"));
}

// A workbook that cannot be read is named and skipped; the others, and the XML files, are still read.
TEST(StartupLoad, UnreadableOrMissingWorkbooksDoNotStopTheLoad)
{
    fs::path root = suite::TestDir();
    // Two failures are set up together: this file exists but is no workbook, while RoadConfig.xls
    // is not written at all.
    WriteFile(root / kParcelBook, "this is no workbook");
    // The sheet holds a single A3 row. Had its name been accepted, paperSizes would have one
    // record and not the five standard ones.
    MakeWorkbook(root / kSystemBook, {{"图框 ", "图幅,长,宽,左,右,上,下,加长\nA3,420,297,25,5,5,5,1\n"}});
    // A single tree item is enough to show that the XML files are still read after the workbooks
    // have failed.
    WriteFile(root / "Sys" / "Customer" / "szconfig.xml", "<?xml version=\"1.0\"?><Tree><TreeItem 块名=\"x\"/></Tree>");
    // Empties the transcript first, so that the file names found below were reported by this load.
    hostscript::takeTranscript();
    StartedBase base(root);
    std::wstring said = hostscript::takeTranscript();
    EXPECT_NE(said.find(L"ParcelAttConfig.xls"), std::wstring::npos) << said;
    EXPECT_NE(said.find(L"RoadConfig.xls"), std::wstring::npos) << said;
    EXPECT_EQ(g_Optbook.parcelDefaults.GetSize(), 0);
    EXPECT_EQ(g_Optbook.treeSpecies.GetSize(), 1);
    ExpectStandardPaperSizes(g_Optbook);  // "图框 " with its trailing blank is not the frame sheet
}

}  // namespace
