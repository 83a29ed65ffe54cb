// `make demo-files`, the run behind `make demo`, on this build tree into a fresh folder: it must end well and
// write the drawing, the DXF, the SVG, the picture and the large picture of the whole site.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/testing/CadhostRun.h"

TEST(Demo, TheMakefilesDemoRunWritesItsFiles)
{
    const std::filesystem::path out = suite::TestDir() / "out";
    const std::filesystem::path build = std::filesystem::absolute(suite::InstallRoot()).parent_path();
    // A make running this test would hand its job server and level to the inner make: start it clean. Under
    // the sanitizers the picture's fonts keep caches that are not ours to free.
    int status = -1;
    const std::string log = RunShell(
        "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL LSAN_OPTIONS=suppressions=" BASE_TESTING_DIR "/lsan.supp make -s -C " +
            suite::SourceDir().string() + " demo-files BUILD=" + build.string() + " OUT=" + out.string(),
        status);
    ASSERT_EQ(status, 0) << log;
    for (const char* name : {"demo.dwg", "demo.dxf", "demo.svg", "demo.png", "demo-site.png"}) {
        ASSERT_TRUE(std::filesystem::exists(out / name)) << name << "\n" << log;
        EXPECT_GT(std::filesystem::file_size(out / name), 1000u) << name;
    }
}
