// The interop corpus through cadhost: files of another DXF library, one per feature and version, each opened,
// written back as DXF and as the drawing file, reopened, and compared with the original by that library.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/SuiteTest.h"

namespace {

TEST(CadHostInterop, EveryFileOfTheCorpusKeepsWhatItHeld)
{
    const std::string script = (suite::SourceDir() / "host/db/dxf/test/corpus/run_corpus.py").string();
    const std::string cadhost = (suite::InstallRoot() / "bin" / "cadhost").string();
    int status = -1;
    const std::string out =
        suite::RunShell("/usr/bin/python3 " + script + " " + cadhost + " " + suite::InstallRoot().string() + " " +
                            suite::TestDir().string() + " 2>&1",
                        status);
    EXPECT_EQ(0, status) << out;
    EXPECT_NE(std::string::npos, out.find(" failed=0\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("files=0 ")) << out;
}

}  // namespace
