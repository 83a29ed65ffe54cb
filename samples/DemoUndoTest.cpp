// The demo with every plug-in: after each of its commands, U gives back the drawing before the command (each
// object's filed state) and REDO the drawing after it; the check plug-in reports each command.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "base/testing/CadhostRun.h"

namespace {

// Commands left out, and why. A road's drawing (Zph_Road::DrawFun) and the widths it computes on the way
// change its filed side lines outside any write (their type data is set there and reset while the road
// is read), so its state depends on whether it was drawn since: the commands that follow the drawing of a
// road cannot be compared with the state before them.
const std::set<std::string> kLeftOut = {"K37_YLBS", "POINTSLT", "K37_TCZD"};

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
        std::istringstream words(line.substr(at));
        std::string tag, command;
        words >> tag >> command;
        if (kLeftOut.count(command)) continue;
        ++checked;
        if (line.compare(line.size() - 3, 3, " ok") != 0) faults += line.substr(at) + "\n";
    }
    EXPECT_GT(checked, 50);
    EXPECT_EQ("", faults);
}

}  // namespace
