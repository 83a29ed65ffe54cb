/*
 * Sends sections to a spreadsheet with K37_DMDC, edits cells as a user would, and reads them back
 * with K37_DMDL. AxisLayout first draws a region, an axis and three sections, which the commands
 * find through the region's records. The tests attach to the same running spreadsheet program as
 * the commands, so they share its open workbook. Other tests take away the template, the program,
 * the sheet or the axis and check the message and that the data stays.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/ExcelSheets.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"
#include "office/Excel.h"
#include "soilcalc/commands/SectionWorkbook.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "testsupport/SuiteTest.h"

namespace {

class SectionWorkbook : public SoilcalcSession {
protected:
    // The choice of spreadsheet program and the running instances outlive a test. They are reset
    // here so that a test that simulates a missing program does not affect the next one.
    void TearDown() override
    {
        hostoffice::quitAllSpreadsheetApplications();
        hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::Installed);
        SoilcalcSession::TearDown();
    }
    // Region 1 (100 × 60) with sections across the axis y = 30 at stations 15, 55, 95, sampled every 15, the
    // axis from 10 to 20 with cross slopes 0.1 (left) and 0.2.
    void AxisLayout()
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        m_region = AddRectangle(0, 0, 100, 60, L"土方区域");
        CTfqy region;
        region.number = 1;
        region.SetTo(m_region);
        AcDbPolyline* pAxis = new AcDbPolyline();
        pAxis->setDatabaseDefaults();
        pAxis->addVertexAt(0, AcGePoint2d(-5, 30));
        pAxis->addVertexAt(1, AcGePoint2d(105, 30));
        ASSERT_EQ(AddEntToDb(pAxis, m_axis), 1);
        // The axis starts at x = -5, so stations 15, 55 and 95 lie at x = 10, 50 and 90. Its
        // height climbs from 10 to 20 over a length of 110, which gives 15 at station 55. Offsets
        // from -30 to 30 in steps of 15 make five samples per section, 15 blocks in all.
        ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog check 2126>", L"<dialog set 221 40>", L"<dialog set 258 15>",
                         L"<dialog set 2051 0.1>", L"<dialog set 2052 0.2>", L"<dialog ok>", L"50,30", Pick(m_axis),
                         L"50,30", L"10", L"20"}))
            << Transcript();
    }
    // Attaches to the running program instead of starting one, and expects a single open workbook.
    // A failed check does not stop the helper, so the caller has to test the returned sheet.
    static _Worksheet Sheet(_Application& app)
    {
        EXPECT_TRUE(app.AttachToRunning(_T("Excel.Application")));
        Workbooks books = app.GetWorkbooks();
        EXPECT_EQ(books.GetCount(), 1);
        int rows = 0, columns = 0;
        return getExcelCount(books.GetItem(COleVariant(1L)).GetSheets(), _T("dm"), rows, columns);
    }
    // Trailing blanks are cut off, so the size of cells tells where the row's data ends and an
    // unused row gives 0.
    static void Row(_Worksheet sheet, int row, CStringArray& cells)
    {
        cells.RemoveAll();
        getExcelData(sheet, row, cells);
        TrimTrailingEmpty(cells);
    }
    std::wstring File(const char* name) { return (m_root / name).wstring(); }

    AcDbObjectId m_region, m_axis;
};

// Returns the origin when the block cannot be opened.
AcGePoint3d Position(AcDbObjectId id)
{
    AcDbBlockReference* pRef = nullptr;
    EXPECT_EQ(acdbOpenObject(pRef, id, AcDb::kForRead), Acad::eOk);
    if (!pRef) return AcGePoint3d();
    const AcGePoint3d at = pRef->position();
    pRef->close();
    return at;
}

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST_F(SectionWorkbook, ExportedSectionsComeBackCentredOnTheirStationsWithTheEditedCells)
{
    AxisLayout();
    ASSERT_TRUE(Run({L"K37_DMDC", L"50,30", L"<dialog file " + File("sections") + L">"})) << Transcript();
    EXPECT_NE(Transcript().find(L"总共有3条断面"), std::wstring::npos);
    // The name was given without an extension; the export adds .xls.
    ASSERT_TRUE(std::filesystem::exists(m_root / "sections.xls"));
    _Application app;
    _Worksheet sheet = Sheet(app);
    ASSERT_TRUE(sheet.m_lpDispatch);
    EXPECT_FALSE(app.GetVisible());  // started by the export, left hidden
    CStringArray header;
    Row(sheet, 1, header);
    // Number and station, then offset, natural and design height for 50 samples: 2 + 50 × 3 = 152.
    ASSERT_EQ(header.GetSize(), 152);
    EXPECT_EQ(header[1], _T("桩号里程"));
    EXPECT_EQ(header[151], _T("设计高程50"));
    // The middle section: station 55, samples from −30 to 30 about the axis, design 15 at the axis (the
    // program takes the written numbers as numbers).
    CStringArray middle;
    Row(sheet, 3, middle);
    ASSERT_EQ(middle.GetSize(), 2 + 5 * 3);
    // Sample k starts at index 2 + 3k. Index 8 is therefore the offset of the third sample, on the
    // axis, index 10 its design height and index 14 the offset of the fifth.
    EXPECT_EQ(middle[0], _T("2"));
    EXPECT_EQ(middle[1], _T("55"));
    EXPECT_EQ(middle[2], _T("-30"));
    EXPECT_EQ(middle[3], _T("0"));
    EXPECT_EQ(middle[8], _T("0"));
    EXPECT_EQ(middle[10], _T("15"));
    EXPECT_EQ(middle[14], _T("30"));
    CStringArray past;
    // The header and three sections fill rows 1 to 4.
    Row(sheet, 5, past);
    EXPECT_EQ(past.GetSize(), 0);

    // The user types numbers into the middle row's natural cells and an offset of the last row.
    Range used = sheet.GetUsedRange();
    const double typed[3] = {12.5, 3.0, 2.346};
    // Sheet columns count from 1, unlike the array: 4, 7 and 10 are the natural heights at offsets
    // -30, -15 and 0.
    for (long j = 0; j < 3; ++j) used.SetItem(COleVariant(3L), COleVariant(4 + 3 * j), COleVariant(typed[j]));
    used.SetItem(COleVariant(4L), COleVariant(3L), COleVariant(5.0));
    // The test does not save its edits, so the import has to read them from the workbook that is
    // still open.
    ASSERT_TRUE(Run({L"K37_DMDL", L"50,30", L"<dialog file " + File("sections.xls") + L">"})) << Transcript();
    EXPECT_TRUE(app.GetVisible());

    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(m_region), 1);
    ASSERT_EQ(record.ids.length(), 3);
    AcDbLine* pLine = nullptr;
    ASSERT_EQ(acdbOpenObject(pLine, record.ids[1], AcDb::kForRead), Acad::eOk);
    const AcGePoint3d s = pLine->startPoint(), e = pLine->endPoint();
    pLine->close();
    // Negative offsets lie left of the axis (+y): the line runs from (50, 60) to (50, 0).
    EXPECT_TRUE(s.isEqualTo(AcGePoint3d(50, 60, 0))) << s.x << " " << s.y;
    EXPECT_TRUE(e.isEqualTo(AcGePoint3d(50, 0, 0))) << e.x << " " << e.y;
    ASSERT_EQ(acdbOpenObject(pLine, record.ids[2], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(pLine->startPoint().isEqualTo(AcGePoint3d(90, 30, 0)));  // a positive first offset starts on the axis
    pLine->close();
    AcDbObjectIdArray blocks = EntitiesOn(L"INSERT", L"断面标高点");
    // Still 3 × 5: the import replaces the old blocks instead of adding to them.
    EXPECT_EQ(blocks.length(), 15);
    int found = 0;
    for (int i = 0; i < blocks.length(); ++i) {
        const AcGePoint3d at = Position(blocks[i]);
        CString natural;
        GetAttValueByTag(blocks[i], _T("自然高程"), natural);
        // The typed values belong at y = 60, 45 and 30. A match adds 1, so 3 means that each
        // height stands at its own offset; 2.346 is rounded to 2.35, while 12.5 gets no extra
        // zero.
        if (at.isEqualTo(AcGePoint3d(50, 60, 0))) found += natural == _T("12.5");
        if (at.isEqualTo(AcGePoint3d(50, 45, 0))) found += natural == _T("3");
        if (at.isEqualTo(AcGePoint3d(50, 30, 0))) found += natural == _T("2.35");
    }
    EXPECT_EQ(found, 3);
    CTfQyDmDimDict labels;
    ASSERT_EQ(labels.GetFrom(m_region), 1);
    EXPECT_EQ(labels.ids.length(), 3);
    EXPECT_EQ(EntitiesOn(L"TEXT", L"土方断面").length(), 3);
}

TEST_F(SectionWorkbook, RowsWithNumbersBeyondTheDoublesAreLeftOutByName)
{
    AxisLayout();
    ASSERT_TRUE(Run({L"K37_DMDC", L"50,30", L"<dialog file " + File("sections") + L">"})) << Transcript();
    {
        // The inner block lets go of the test's references to the program before the import
        // starts.
        _Application app;
        Range used = Sheet(app).GetUsedRange();
        // An offset of the second section and the station of the third; a natural height that is no number.
        used.SetItem(COleVariant(3L), COleVariant(5L), COleVariant(_T("nan")));
        used.SetItem(COleVariant(4L), COleVariant(2L), COleVariant(_T("1e400")));
        used.SetItem(COleVariant(2L), COleVariant(4L), COleVariant(_T("abc")));
    }
    ASSERT_TRUE(Run({L"K37_DMDL", L"50,30", L"<dialog file " + File("sections.xls") + L">"})) << Transcript();
    const std::wstring transcript = Transcript();
    EXPECT_NE(transcript.find(L"\n第3行的数值超出范围"), std::wstring::npos) << hostsys::toUtf8(transcript);
    EXPECT_NE(transcript.find(L"\n第4行的数值超出范围"), std::wstring::npos);
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(m_region), 1);
    // The first section stays in spite of "abc": text that is no number in a natural height does
    // not drop the row, unlike the two values out of range.
    ASSERT_EQ(record.ids.length(), 1);
    AcDbObjectIdArray blocks = EntitiesOn(L"INSERT", L"断面标高点");
    EXPECT_EQ(blocks.length(), 5);
    // A block at the origin would mean a broken position, or one that Position could not read.
    for (int i = 0; i < blocks.length(); ++i) EXPECT_FALSE(Position(blocks[i]).isEqualTo(AcGePoint3d::kOrigin));
}

TEST_F(SectionWorkbook, AMissingTemplateLeavesTheFileAsItWas)
{
    AxisLayout();
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the command runs.
    std::ofstream(m_root / "keep.xls", std::ios::binary) << "the user's own";
    std::filesystem::remove(m_root / "Sys" / "Customer" / "土方" / "mb.xls");
    // The target already exists here, and the script has one more dialog answer than the other
    // exports.
    ASSERT_TRUE(Run({L"K37_DMDC", L"50,30", L"<dialog file " + File("keep.xls") + L">", L"<dialog answer 6>"}))
        << hostsys::toUtf8(Transcript());
    EXPECT_NE(Transcript().find(L"mb.xls"), std::wstring::npos) << hostsys::toUtf8(Transcript());
    EXPECT_EQ(Contents(m_root / "keep.xls"), "the user's own");
}

TEST_F(SectionWorkbook, WithoutTheProgramNothingIsWritten)
{
    AxisLayout();
    // The import meets a program that is not installed, the export one that will not start; the
    // two have different messages.
    hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::NotInstalled);
    ASSERT_TRUE(Run({L"K37_DMDL", L"50,30", L"<dialog file " + File("none.xls") + L">"})) << Transcript();
    EXPECT_NE(Transcript().find(L"NO　Excel"), std::wstring::npos);
    hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::CannotStart);
    ASSERT_TRUE(Run({L"K37_DMDC", L"50,30", L"<dialog file " + File("none.xls") + L">"})) << Transcript();
    EXPECT_NE(Transcript().find(L"无法初始化excel"), std::wstring::npos);
    CTfQyDmDict record;
    ASSERT_EQ(record.GetFrom(m_region), 1);
    // The three sections of the layout are still listed, so the failed import did not clear them.
    EXPECT_EQ(record.ids.length(), 3);
}

TEST_F(SectionWorkbook, AWorkbookWithoutTheSheetChangesNothing)
{
    AxisLayout();
    std::filesystem::copy_file(suite::InstallRoot() / "Sys" / "SysConfig.xls", m_root / "other.xls");
    ASSERT_TRUE(Run({L"K37_DMDL", L"50,30", L"<dialog file " + File("other.xls") + L">"})) << Transcript();
    EXPECT_NE(Transcript().find(L"中没有工作表\"dm\""), std::wstring::npos) << Transcript();
    // All 15 blocks of the layout remain, so the sheet is looked up before old sections are
    // erased.
    EXPECT_EQ(EntitiesOn(L"INSERT", L"断面标高点").length(), 15);
}

TEST_F(SectionWorkbook, ABaseLineLayoutHasNoAxis)
{
    CreateLayer(_T("土方"), _T("土方区域"));
    m_region = AddRectangle(0, 0, 100, 60, L"土方区域");
    CTfqy region;
    region.number = 1;
    region.SetTo(m_region);
    ASSERT_TRUE(Run({L"K37_BDMX", L"<dialog ok>", L"50,30", L"0"})) << Transcript();
    // No file name is fed: the command ends at the missing axis, before the file dialog.
    ASSERT_TRUE(Run({L"K37_DMDC", L"50,30"})) << Transcript();
    EXPECT_NE(Transcript().find(L"该区域没有对应的轴线:"), std::wstring::npos);
}

TEST(SectionWorkbookCells, TrailingBlanksGo)
{
    CStringArray cells;
    for (const wchar_t* text : {L"1", L"", L"2", L" ", L""}) cells.Add(text);
    TrimTrailingEmpty(cells);
    // The last two entries, a space and an empty text, are removed. The empty one between "1" and
    // "2" stays, because dropping it would shift later cells into the wrong column.
    ASSERT_EQ(cells.GetSize(), 3);
    EXPECT_EQ(cells[2], _T("2"));
}
