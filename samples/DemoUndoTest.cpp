// The demo with every plug-in: after each of its commands, U gives back the drawing before the command (each
// object's filed state) and REDO the drawing after it; the check plug-in reports each command.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testsupport/CadhostRunner.h"
#include "testsupport/SuiteTest.h"

namespace {

const char* const kLoad =
    "base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,building,vertical,soilcalc,landform,green,"
    "undocheck";

TEST(DemoUndo, EveryCommandOfTheDemoIsTakenBackAndPlayedAgainExactly)
{
    const std::string source = suite::SourceDir().string();
    const suite::CadhostResult run = suite::Cadhost()
                                         .Load(kLoad)
                                         .ScriptFile(source + "/samples/demo.scr")
                                         .Options("--open " + source + "/samples/site.dxf")
                                         .Run();
    ASSERT_EQ(0, run.status) << run.out;
    const std::string& log = run.out;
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
