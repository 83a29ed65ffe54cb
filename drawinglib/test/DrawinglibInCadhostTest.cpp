// The pane's exports called by a plug-in linked against drawinglib, run by cadhost over the installed
// library; a plug-in that refuses to load without base.
#include <gtest/gtest.h>

#include <fstream>

#include "testsupport/SuiteTest.h"

namespace {

struct CadhostResult {
    int status = -1;
    std::string out;
};

CadhostResult Cadhost(const std::string& load, const std::string& script)
{
    auto dir = suite::TestDir();
    std::ofstream(dir / "t.scr") << script;
    const std::string root = suite::InstallRoot().string();
    CadhostResult run;
    run.out = suite::RunShell(root + "/bin/cadhost --root " + root + " --load " + load + " --script " +
                                  (dir / "t.scr").string() + " </dev/null 2>&1",
                              run.status);
    return run;
}

TEST(DrawinglibInCadhost, ExportsCreateShowAndSelect)
{
    CadhostResult run =
        Cadhost("base,drawinglib,drawinglibtest", "K37_TDCSTATE\n"
                                                  "K37_TDCSHOW 1\n"
                                                  "K37_TDCSTATE\n"
                                                  "CREATEDC\n"
                                                  "K37_TDCSTATE\n"
                                                  "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\建筑图库\\公建图库\n"
                                                  "K37_TDCPATH\nSys\\Customer\\图库中心\\图块库\\平面树\n"
                                                  "K37_TDCSHOW 0\n"
                                                  "K37_TDCSTATE\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("PANE 0\n"), std::string::npos) << run.out;
    const size_t first = run.out.find("PANE 0");
    const size_t created = run.out.find("PANE 1");
    ASSERT_NE(created, std::string::npos) << run.out;
    EXPECT_LT(first, created);
    EXPECT_EQ(run.out.find("PANE 0", created), std::string::npos) << "hiding keeps the pane";
    EXPECT_NE(run.out.find("SETADCPATHNAME 1"), std::string::npos) << run.out;
}

TEST(DrawinglibInCadhost, RefusesToLoadWithoutBase)
{
    CadhostResult run = Cadhost("drawinglib", "");
    EXPECT_EQ(run.status, 3) << run.out;
}

}  // namespace
