#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "testsupport/SuiteTest.h"

namespace {

std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        if (::pclose(p) != 0)
            out += "<exit status>";
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(MkWorkbook, BuildsSheetsFromCsvThatTheOutsideReaderReads)
{
    auto dir = suite::TestDir();
    std::ofstream(dir / "paper.csv", std::ios::binary) << "\xEF\xBB\xBF名称,长,扩展\r\n\"A0, 横\",1189,\"1/4,1/2\"\n'007,-2.5,\n";
    std::ofstream(dir / "new.csv", std::ios::binary) << "x";
    for (const char* name : {"SysConfig.xls", "SysConfig.xlsx"}) {
        std::string out = (dir / name).string();
        EXPECT_EQ(run(std::string(MKWORKBOOK) + " '" + out + "' 图框='" + (dir / "paper.csv").string() + "' new='" +
                      (dir / "new.csv").string() + "'"),
                  "");
        EXPECT_EQ(run("/usr/bin/python3 '" + std::string(XLCHECK_PY) + "' dump '" + out + "'"),
                  "[[\"图框\", [[1, 1, \"text\", \"名称\"], [1, 2, \"text\", \"长\"], [1, 3, \"text\", \"扩展\"], "
                  "[2, 1, \"text\", \"A0, 横\"], [2, 2, \"number\", 1189.0], [2, 3, \"text\", \"1/4,1/2\"], "
                  "[3, 1, \"text\", \"007\"], [3, 2, \"number\", -2.5]]], [\"new\", [[1, 1, \"text\", \"x\"]]]]")
            << name;
    }
    std::ofstream(dir / "bad.csv", std::ios::binary) << "\"open";
    EXPECT_NE(run(std::string(MKWORKBOOK) + " '" + (dir / "x.xls").string() + "' s='" + (dir / "bad.csv").string() +
                  "' 2>/dev/null"),
              "");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.xls"));
}

}  // namespace
