// `make demo-files`, the run behind `make demo`, on this build tree into a fresh folder: it must end well and
// write the drawing, the DXF, the SVG and the picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "testsupport/SuiteTest.h"

TEST(Demo, TheMakefilesDemoRunWritesItsFourFiles)
{
    const std::filesystem::path out = suite::TestDir() / "out";
    const std::filesystem::path build = std::filesystem::absolute(suite::InstallRoot()).parent_path();
    // A make running this test would hand its job server and level to the inner make: start it clean.
    const std::string cmd = "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C " + suite::SourceDir().string() +
                            " demo-files BUILD=" + build.string() + " OUT=" + out.string() + " </dev/null 2>&1";
    std::string log;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) log.append(buf, n);
    const int rc = pclose(p);
    ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log;
    for (const char* name : {"demo.dwg", "demo.dxf", "demo.svg", "demo.png"}) {
        ASSERT_TRUE(std::filesystem::exists(out / name)) << name << "\n" << log;
        EXPECT_GT(std::filesystem::file_size(out / name), 1000u) << name;
    }
}
