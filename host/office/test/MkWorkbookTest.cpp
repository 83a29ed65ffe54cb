/*
 * Runs the built mkworkbook program on small CSV files and compares what an outside reader finds
 * in the .xls and .xlsx results with one expected dump, then checks that malformed input leaves no
 * output file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "CommandOutput.h"
#include "testsupport/SuiteTest.h"

namespace {

TEST(MkWorkbook, BuildsSheetsFromCsvThatTheOutsideReaderReads)
{
    auto dir = suite::TestDir();
    // One file covers the parser's special cases: a byte order mark, both line endings, quoted
    // commas, an apostrophe that keeps 007 as text, and an empty last field that must give no
    // cell.
    std::ofstream(dir / "paper.csv", std::ios::binary)
        << "\xEF\xBB\xBF名称,长,扩展\r\n\"A0, 横\",1189,\"1/4,1/2\"\n'007,-2.5,\n";
    std::ofstream(dir / "new.csv", std::ios::binary) << "x";
    for (const char* name : {"SysConfig.xls", "SysConfig.xlsx"}) {
        std::string out = (dir / name).string();
        EXPECT_EQ(commandOutput(std::string(MKWORKBOOK) + " '" + out + "' 图框='" + (dir / "paper.csv").string() +
                                "' new='" + (dir / "new.csv").string() + "'"),
                  "");
        EXPECT_EQ(xlcheck("dump '" + out + "'"),
                  "[[\"图框\", [[1, 1, \"text\", \"名称\"], [1, 2, \"text\", \"长\"], [1, 3, \"text\", \"扩展\"], "
                  "[2, 1, \"text\", \"A0, 横\"], [2, 2, \"number\", 1189.0], [2, 3, \"text\", \"1/4,1/2\"], "
                  "[3, 1, \"text\", \"007\"], [3, 2, \"number\", -2.5]]], [\"new\", [[1, 1, \"text\", \"x\"]]]]")
            << name;
    }
    // The quote never closes, so parsing fails before the writer is reached.
    std::ofstream(dir / "bad.csv", std::ios::binary) << "\"open";
    EXPECT_NE(commandOutput(std::string(MKWORKBOOK) + " '" + (dir / "x.xls").string() + "' s='" +
                            (dir / "bad.csv").string() + "' 2>/dev/null"),
              "");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.xls"));
}

}  // namespace
