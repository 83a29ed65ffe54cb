// K37_ZBDC and K37_ZBDL with the spreadsheet program: the rows written from the labels, read back into
// them, the open workbook reused, and what is refused.
#include <filesystem>
#include <fstream>

#include "base/block/BlockAttributes.h"
#include "base/settings/DistOptbook.h"
#include "base/settings/ExcelSheets.h"
#include "db/AcDbOpen.h"
#include "office/Excel.h"
#include "parcel/graph/ParcelLabels.h"
#include "parcel/test/ParcelSession.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

namespace fs = std::filesystem;

namespace {

// Runs the export command K37_ZBDC and the import command K37_ZBDL against labels placed in a
// drawing, and compares label values with sheet cells. Both commands take the workbook path from
// the global settings, which SetUp points at a book of the test's own; Row and Put reach the same
// book inside the running spreadsheet program. An export has to come before either helper, and
// what Put changes is seen by the next import without a save. Tests that look at the file on disk
// call saveOpenWorkbooks first. TearDown quits the program, so no open book carries over into the
// next test.
class Exchange : public ParcelSession {
protected:
    void SetUp() override
    {
        ParcelSession::SetUp();
        hostoffice::setSpreadsheetProgram(hostoffice::SpreadsheetProgram::Installed);
        m_book = hostsys::windowsPath((m_root / "zb.xls").string()).c_str();
        // The commands read this setting and Sheet() opens m_book, so both have to name the same
        // path, or the checks would look at another workbook.
        g_Optbook.indicatorExcelPath = m_book;
    }
    void TearDown() override
    {
        // Quits before the base class tears down, because the program may still hold the workbook
        // under m_root open.
        hostoffice::quitAllSpreadsheetApplications();
        ParcelSession::TearDown();
    }
    // Tags and values pair up by index, so the two lists must keep the same order. The area is
    // fixed at "1.00", and x only keeps the labels apart.
    AcDbObjectId Label(const wchar_t* style, const wchar_t* code, const wchar_t* use, const wchar_t* ratio, double x)
    {
        CStringArray tags, values;
        for (const wchar_t* t : {L"地块编码", L"用地性质", L"容积率", L"用地面积"}) tags.Add(t);
        for (const wchar_t* v : {code, use, ratio, L"1.00"}) values.Add(v);
        return InsertParcelLabel(BringInIndicatorStyle(style), AcGePoint3d(x, 0, 0), 1.0, 0.0, tags, values);
    }
    // The sheet "zb" of the workbook the program holds open.
    _Worksheet Sheet()
    {
        _Application app;
        // Attaches to a running program and does not start one, so an export must have run before.
        // It is an EXPECT because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(app.AttachToRunning(L"Excel.Application"));
        int rows = 0, columns = 0;
        // The row and column counts are required out-parameters and are dropped here.
        return getExcelCount(app.GetWorkbooks().Open(m_book).GetWorksheets(), L"zb", rows, columns);
    }
    // Row numbers count from 1 as in the sheet, but the returned vector counts from 0: Row(3)[4]
    // is the cell that Put(3, 5, ...) writes. Indexing the result is unchecked, so a caller has to
    // know that the row is wide enough.
    std::vector<CString> Row(int row)
    {
        CStringArray cells;
        getExcelData(Sheet(), row, cells);
        std::vector<CString> out;
        for (int i = 0; i < cells.GetSize(); ++i) out.push_back(cells[i]);
        return out;
    }
    void Put(int row, int column, const COleVariant& value)
    {
        // SetItem counts from the top left cell of the used range, which matches sheet coordinates
        // as long as the title keeps A1 in use.
        Sheet().GetUsedRange().SetItem(COleVariant(long(row)), COleVariant(long(column)), value);
    }
    static CString Value(AcDbObjectId label, const wchar_t* tag)
    {
        CString v;
        GetAttValueByTag(label, tag, v);
        return v;
    }
    static CString Handle(AcDbObjectId id)
    {
        // A handle has 64 bits, at most 16 hexadecimal digits, so 20 characters also leave room
        // for the terminator.
        ACHAR buffer[20];
        id.handle().getIntoAsciiBuffer(buffer);
        return buffer;
    }
    static void Erase(AcDbObjectId id)
    {
        AcDbObject* pObj = nullptr;
        // A failing ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pObj, id, AcDb::kForWrite));
        pObj->erase();
        // An erased object still has to be closed, or it stays open for write when the next
        // command runs.
        pObj->close();
    }
    std::string Said() { return hostsys::toUtf8(Transcript()); }
    CString m_book;
};

TEST_F(Exchange, ExportWritesTheUnionOfTagsKeyTagsFirstInCodeOrder)
{
    // Placed and picked in the order C, A, B, so rows that come out as A, B, C show sorting by
    // code and not by selection.
    const AcDbObjectId c = Label(L"指标样式1", L"C-03", L"R2", L"2.5", 0);
    const AcDbObjectId a = Label(L"指标样式2", L"A-01", L"G1", L"", 50);
    const AcDbObjectId b = Label(L"指标样式1", L"B-02", L"C2", L"1.5", 100);
    ASSERT_TRUE(Run({L"K37_ZBDC", Pick(c), Pick(a), Pick(b), L""})) << Said();
    const std::vector<CString> header = Row(2);
    // Stops the test before the loop indexes a header that is too short. More than eight columns
    // are allowed, since other tags may follow the key ones.
    ASSERT_GE(header.size(), 8u);
    const wchar_t* first[] = {L"句柄",   L"地块编码", L"用地性质", L"绿地率",
                              L"容积率", L"建筑密度", L"建筑限高", L"用地面积"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(header[i], CString(first[i])) << i;
    EXPECT_EQ(Row(1)[0], CString(L"地块控制指标一览表")) << "the title row stays";
    // The handle in the first column is what ties a row to its label.
    EXPECT_EQ(Row(3)[0], Handle(a));
    EXPECT_EQ(Row(3)[1], CString(L"A-01"));
    EXPECT_EQ(Row(3)[4], CString()) << "style 2 has no 容积率";
    EXPECT_EQ(Row(4)[1], CString(L"B-02"));
    EXPECT_EQ(Row(5)[1], CString(L"C-03"));
    EXPECT_EQ(Row(5)[4], CString(L"2.5"));
    // Saved as a user would: a reader of the file finds the same rows.
    EXPECT_EQ(hostoffice::saveOpenWorkbooks(), 1);
    EXPECT_TRUE(fs::exists(m_root / "zb.xls"));
}

TEST_F(Exchange, ImportReadsNumbersAsShownAndSkipsForeignHandles)
{
    const AcDbObjectId a = Label(L"指标样式1", L"A-01", L"R2", L"", 0);
    const AcDbObjectId b = Label(L"指标样式1", L"B-01", L"R2", L"", 50);
    const AcDbObjectId gone = Label(L"指标样式1", L"C-01", L"R2", L"", 100);
    // The empty answer without a pick exports every label of the drawing, here all three.
    ASSERT_TRUE(Run({L"K37_ZBDC", L""})) << Said();
    // Columns: 句柄 地块编码 用地性质 绿地率 容积率 ...; rows 3 A, 4 B, 5 C.
    Put(3, 5, COleVariant(1.234));
    // Values are expected with at most two decimals and no trailing zeros: 1.234 gives "1.23",
    // 3.10 gives "3.1" and 100.0 gives "100". Zero has to arrive as "0" and not as an empty text.
    Put(4, 5, COleVariant(3.10));
    Put(3, 4, COleVariant(100.0));
    Put(4, 4, COleVariant(0.0));
    Put(5, 5, COleVariant(9.0));
    // Two handles that can name no object: "zz" is not hexadecimal, and the twenty digits in row 7
    // are more than the sixteen a 64-bit handle can have. The import must pass over both rows and
    // still finish.
    Put(6, 1, COleVariant(L"zz"));
    Put(6, 5, COleVariant(8.0));
    Put(7, 1, COleVariant(L"12345678901234567890"));
    // Erased only after the export, so row 5 keeps a well-formed handle whose label no longer
    // exists.
    Erase(gone);
    ASSERT_TRUE(Run({L"K37_ZBDL"})) << Said();
    EXPECT_EQ(Value(a, L"容积率"), CString(L"1.23"));
    EXPECT_EQ(Value(b, L"容积率"), CString(L"3.1"));
    EXPECT_EQ(Value(a, L"绿地率"), CString(L"100"));
    EXPECT_EQ(Value(b, L"绿地率"), CString(L"0"));
}

TEST_F(Exchange, UntouchedValuesComeBackAsTheyWereWrittenAndOutsideReadersSeeTexts)
{
    // These texts would change if a cell turned them into numbers: "007" would become 7, "3.0"
    // would become 3 and "1.20" would become 1.2.
    const AcDbObjectId a = Label(L"指标样式1", L"007", L"R2", L"3.0", 0);
    const AcDbObjectId b = Label(L"指标样式1", L"01", L"B1", L"1.20", 50);
    CStringArray tags, before[2];
    for (const wchar_t* t : {L"地块编码", L"用地性质", L"容积率", L"用地面积"}) tags.Add(t);
    // The expected values are read from the labels and not repeated from the literals, so the
    // comparison covers exactly what the export started from.
    GetAttValuesByTags(a, tags, before[0]);
    GetAttValuesByTags(b, tags, before[1]);
    ASSERT_TRUE(Run({L"K37_ZBDC", L""})) << Said();
    ASSERT_TRUE(Run({L"K37_ZBDL"})) << Said();
    for (int i = 0; i < 2; ++i) {
        CStringArray after;
        GetAttValuesByTags(i == 0 ? a : b, tags, after);
        for (int k = 0; k < tags.GetSize(); ++k) EXPECT_EQ(after[k], before[i][k]) << i << " " << k;
    }
    // The script below reads the file from disk, so the open workbook has to be saved first.
    ASSERT_EQ(hostoffice::saveOpenWorkbooks(), 1);
    int status = -1;
    // Collects the distinct cell types below the title row. In xlrd type 0 is an empty cell, which
    // the filter drops, and 1 is text; one numeric cell would turn the output into "[1, 2]". Error
    // output is merged in, so a failing script explains itself in the assertion message.
    const std::string kinds = suite::RunShell(
        "/usr/bin/python3 -c \"import sys, xlrd; s = xlrd.open_workbook(sys.argv[1]).sheet_by_name('zb'); "
        "print(sorted(set(c.ctype for r in range(1, s.nrows) for c in s.row(r) if c.ctype)))\" " +
            (m_root / "zb.xls").string() + " 2>&1",
        status);
    EXPECT_EQ(0, status) << kinds;
    EXPECT_EQ("[1]\n", kinds) << "text cells only";
}

TEST_F(Exchange, ExportIntoTheOpenWorkbookClearsItsOldRows)
{
    const AcDbObjectId a = Label(L"指标样式1", L"A-01", L"R2", L"", 0);
    const AcDbObjectId b = Label(L"指标样式1", L"B-01", L"R2", L"", 50);
    ASSERT_TRUE(Run({L"K37_ZBDC", L""})) << Said();
    // A stray value below the exported rows 3 and 4. Clearing only as many rows as the last export
    // wrote would leave it standing.
    Put(9, 2, COleVariant(L"旧值"));
    // With one label fewer, the second export fills row 3 only, so row 4 shows whether the old
    // B-01 was removed.
    Erase(b);
    ASSERT_TRUE(Run({L"K37_ZBDC", L""})) << Said();
    EXPECT_EQ(Row(3)[1], CString(L"A-01"));
    EXPECT_EQ(Row(4)[1], CString());
    EXPECT_EQ(Row(9)[1], CString()) << "old values below row 1 are cleared";
    (void)a;
}

TEST_F(Exchange, WithoutTheTemplateNothingIsWritten)
{
    Label(L"指标样式1", L"A-01", L"R2", L"", 0);
    fs::remove(m_root / "Sys" / "Customer" / "地块" / "mb.xls");
    // The command itself still ends normally; the failure shows only in its message and in the
    // workbook that was not created.
    ASSERT_TRUE(Run({L"K37_ZBDC", L""}));
    const std::string said = Said();
    EXPECT_NE(said.find("无法复制模板"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(m_root / "zb.xls"));
}

TEST_F(Exchange, ADamagedTemplateLeavesTheWorkbookAsItWas)
{
    Label(L"指标样式1", L"A-01", L"R2", L"", 0);
    ASSERT_TRUE(Run({L"K37_ZBDC", L""})) << Said();
    // Puts a good workbook on disk, whose bytes are the baseline for the comparison at the end.
    ASSERT_EQ(hostoffice::saveOpenWorkbooks(), 1);
    std::ifstream saved(m_root / "zb.xls", std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(saved)), {});
    saved.close();
    // The temporary stream is destroyed at the end of this statement, so the damaged template is
    // fully written before the command runs.
    std::ofstream(m_root / "Sys" / "Customer" / "地块" / "mb.xls", std::ios::binary) << "garbage!";
    ASSERT_TRUE(Run({L"K37_ZBDC", L""}));
    EXPECT_NE(Said().find("无法复制模板"), std::string::npos) << Said();
    std::ifstream after(m_root / "zb.xls", std::ios::binary);
    EXPECT_EQ(before, std::string((std::istreambuf_iterator<char>(after)), {}));
}

TEST_F(Exchange, NoLabelsNoWorkbook)
{
    // No export has run here, so the import has to report the empty drawing without depending on a
    // workbook.
    ASSERT_TRUE(Run({L"K37_ZBDL"}));
    EXPECT_NE(Said().find("当前图形中没有地块标注对象"), std::string::npos);
}

}  // namespace
