// The demo with every plug-in: after each of its commands, U gives back the drawing before the command (each
// object's filed state) and REDO the drawing after it; the check plug-in reports each command.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/testing/CadhostRun.h"

namespace {

const char* const kLoad =
    "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,building,vertical,soilcalc,landform,green,"
    "undocheck";

TEST(DemoUndo, EveryCommandOfTheDemoIsTakenBackAndPlayedAgainExactly)
{
    const std::string source = suite::SourceDir().string();
    int status = -1;
    const std::string log = RunShell("LSAN_OPTIONS=suppressions=" BASE_TESTING_DIR "/lsan.supp " +
                                         (suite::InstallRoot() / "bin" / "cadhost").string() + " --root " +
                                         suite::InstallRoot().string() + " --load " + kLoad + " --open " + source +
                                         "/samples/site.dxf --script " + source + "/samples/demo.scr",
                                     status);
    ASSERT_EQ(0, status) << log;
    std::istringstream lines(log);
    int checked = 0;
    std::string faults;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("UNDOCHECK ");
        if (at == std::string::npos) continue;
        ++checked;
        if (line.compare(line.size() - 3, 3, " ok") != 0) faults += line.substr(at) + "\n";
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ("", faults);
}

}  // namespace
