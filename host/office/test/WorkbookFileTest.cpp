/*
 * Checks the workbook reader and writer in both directions: against each other, and against an
 * outside tool, so that an error shared by both sides cannot cancel itself out. One sample
 * workbook is written in each format, read back and compared cell by cell, and its outside dump is
 * compared with a fixed text. The last test feeds in damaged bytes and an oversized sheet, and
 * looks for the reason in the error message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "CommandOutput.h"
#include "office/internal/WorkbookFile.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

using namespace hostoffice;

namespace {

// Runs the outside reader on a file and gives its JSON dump.
std::string outsideDump(const std::filesystem::path& file) { return xlcheck("dump '" + file.string() + "'"); }

// Holds each cell kind the tests compare, starts away from A1 and leaves gaps, so a shifted row or
// column shows up. The second sheet has no cells and must still survive the round trip.
WorkbookData sample()
{
    WorkbookData data;
    SheetData a, b;
    a.name = L"属性列表";
    a.cells->set(2, 3, CellValue::ofText(L"用地面积㎡"));
    a.cells->set(2, 4, CellValue::ofNumber(12.345));
    a.cells->set(3, 3, CellValue::ofNumber(-2));
    a.cells->set(3, 4, CellValue::ofBoolean(true));
    a.cells->set(4, 5, CellValue::ofError(42));
    b.name = L"new";
    data.sheets = {a, b};
    return data;
}

// Mirrors sample() cell for cell, so the two have to change together. The outside reader shows the
// boolean as 1 and whole numbers as floats.
const char* kSampleDump = "[[\"属性列表\", [[2, 3, \"text\", \"用地面积㎡\"], [2, 4, \"number\", 12.345], "
                          "[3, 3, \"number\", -2.0], [3, 4, \"boolean\", 1], [4, 5, \"error\", 42]]], [\"new\", []]]";

// The sizes are asserted before the loops because both sides are indexed by the length of the
// first. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSame(const WorkbookData& a, const WorkbookData& b)
{
    ASSERT_EQ(a.sheets.size(), b.sheets.size());
    for (size_t i = 0; i < a.sheets.size(); ++i) {
        EXPECT_EQ(a.sheets[i].name, b.sheets[i].name);
        auto ca = a.sheets[i].cells->sorted(), cb = b.sheets[i].cells->sorted();
        ASSERT_EQ(ca.size(), cb.size()) << hostsys::toUtf8(a.sheets[i].name);
        for (size_t k = 0; k < ca.size(); ++k) {
            EXPECT_EQ(ca[k].first, cb[k].first);
            EXPECT_TRUE(*ca[k].second == *cb[k].second)
                << hostsys::toUtf8(ca[k].second->text) << " / " << hostsys::toUtf8(cb[k].second->text);
        }
    }
}

TEST(WorkbookFile, BothFormatsRoundTripAndTheOutsideReaderAgrees)
{
    for (const char* name : {"t.xls", "t.xlsx"}) {
        auto file = suite::TestDir() / name;
        WorkbookFormat format = formatForName(hostsys::fromUtf8(name), WorkbookFormat::Xls);
        std::wstring error;
        ASSERT_TRUE(writeWorkbook(file.string(), sample(), format, error)) << hostsys::toUtf8(error);
        WorkbookData back;
        WorkbookFormat read;
        ASSERT_TRUE(readWorkbook(file.string(), back, read, error)) << name << ": " << hostsys::toUtf8(error);
        // The reader is not told the format; it reports the one it found in the file.
        EXPECT_EQ(read, format);
        expectSame(back, sample());
        // The 19 replaced characters are exactly the length of the error cell's entry, brackets
        // included.
        if (format == WorkbookFormat::Xls)
            EXPECT_EQ(outsideDump(file), kSampleDump);
        else  // the outside reader takes the error formula's text result
            EXPECT_EQ(outsideDump(file), std::string(kSampleDump)
                                             .replace(std::string(kSampleDump).find("[4, 5, \"error\", 42]"), 19,
                                                      "[4, 5, \"text\", \"#N/A\"]"));
    }
}

TEST(WorkbookFile, ReadsWhatTheOutsideWriterMade)
{
    auto file = suite::TestDir() / "fixture.xls";
    // The JSON sits in single quotes for the shell, so its double quotes reach the script
    // unchanged.
    std::string command = "/usr/bin/python3 '" + std::string(XLCHECK_PY) + "' make '" + file.string() +
                          "' '[[\"图框\", [[1, 2, \"text\", \"名称\"], [5, 3, \"number\", 12.5]]], [\"zb\", []]]'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    WorkbookData data;
    WorkbookFormat format;
    std::wstring error;
    ASSERT_TRUE(readWorkbook(file.string(), data, format, error)) << hostsys::toUtf8(error);
    ASSERT_EQ(data.sheets.size(), 2u);
    EXPECT_EQ(data.sheets[0].name, L"图框");
    // The used range is the smallest box around the filled cells: (1, 2) and (5, 3) give rows 1 to
    // 5 and columns 2 to 3.
    CellRect used = data.sheets[0].cells->used();
    EXPECT_EQ(used.firstRow, 1);
    EXPECT_EQ(used.firstColumn, 2);
    EXPECT_EQ(used.lastRow, 5);
    EXPECT_EQ(used.lastColumn, 3);
    EXPECT_EQ(data.sheets[0].cells->get(5, 3).number, 12.5);
    EXPECT_TRUE(data.sheets[1].cells->used().empty());
}

TEST(WorkbookFile, DamagedForeignAndTooLargeInputsFailWithAReason)
{
    auto dir = suite::TestDir();
    std::wstring error;
    ASSERT_TRUE(writeWorkbook((dir / "good.xls").string(), sample(), WorkbookFormat::Xls, error));
    ASSERT_TRUE(writeWorkbook((dir / "good.xlsx").string(), sample(), WorkbookFormat::Xlsx, error));
    std::ifstream in(dir / "good.xls", std::ios::binary);
    std::string xls((std::istreambuf_iterator<char>(in)), {});
    std::ifstream inx(dir / "good.xlsx", std::ios::binary);
    std::string xlsx((std::istreambuf_iterator<char>(inx)), {});
    // Each reason is only a part of the expected message. The cut files derive from good ones: 700
    // bytes keep the 512-byte compound file header but little after it, and half a zip package
    // lacks the directory stored at its end.
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* reason;
    } cases[] = {
        {"empty.xls", "", L"文件为空"},
        {"text.xls", "名称,面积\n", L"不是工作簿"},
        {"cut.xls", xls.substr(0, 700), L"复合文件"},
        {"cut.xlsx", xlsx.substr(0, xlsx.size() / 2), L"zip 文件包"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        WorkbookData data;
        WorkbookFormat format;
        // Cleared so that a message left by the previous case cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(readWorkbook((dir / c.name).string(), data, format, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.name << ": " << hostsys::toUtf8(error);
    }
    WorkbookData wide;
    wide.sheets.resize(1);
    wide.sheets[0].name = L"s";
    // One column past the 256 that an .xls sheet can hold. The target is the good file from above,
    // which the refused write must leave alone.
    wide.sheets[0].cells->set(1, 257, CellValue::ofNumber(1));
    EXPECT_FALSE(writeWorkbook((dir / "good.xls").string(), wide, WorkbookFormat::Xls, error));
    EXPECT_NE(error.find(L"第 256 列"), std::wstring::npos);
    std::ifstream again(dir / "good.xls", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), xls);  // untouched
}

}  // namespace
