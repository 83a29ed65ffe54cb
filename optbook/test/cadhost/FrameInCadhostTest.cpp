// K37_TKHZ run by cadhost scripts on the installed frame drawings: standard frames with their bars at a
// scale, dragged or put at the origin, user frames by scheme, and a whole sheet saved as DXF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "optbook/test/cadhost/TestRoot.h"
#include "testsupport/SuiteTest.h"

namespace {

// Draws sheet frames through K37_TKHZ and compares the entities printed by K37_TOENTS with exact
// coordinates. Dialog puts the command in front of its actions, so one call is one frame. The
// lines after it answer the placing: a drag moves the frame, and a point, Z or Esc ends it. The
// last test sends a sheet through DXF and has a Python script read it back.
std::string Dialog(std::initializer_list<const char*> actions)
{
    std::string lines = "K37_TKHZ\n";
    for (const char* action : actions) lines += std::string("<dialog ") + action + ">\n";
    return lines;
}

TEST(FrameCommand, StandardFramesWithTheirBarsAtTheScale)
{
    struct Case {
        const char* what;
        std::string input;
        // Sizes are paper millimetres times the scale. A1 landscape at 100 is 841 x 594, so 84100
        // by 59400. The inner line lies 25 in from the left and 10 from the other edges: 2500,1000
        // to 83100,58400. In portrait the 25 is at the top, 84100 - 2500 = 81600, and the second
        // bar is no longer turned by 90.
        std::vector<const char*> expected;
        int entities;
    } cases[] = {
        {"A1 landscape 1:100 at the origin",
         Dialog({"set 225 100", "ok"}) + "<drag 300,300>\n0,0\n",
         {"PLINE 0,0 84100,0 84100,59400 0,59400 图框", "PLINE 2500,1000 83100,1000 83100,58400 2500,58400 图框",
          "INSERT 标准图签 83100,1000 100,100 0 图框", "INSERT 标准会签 2500,58400 100,100 90 图框"},
         4},
        {"portrait",
         Dialog({"set 225 100", "check 321", "ok"}) + "0,0\n",
         {"PLINE 0,0 59400,0 59400,84100 0,84100 图框", "PLINE 1000,1000 58400,1000 58400,81600 1000,81600 图框",
          "INSERT 标准图签 58400,1000 100,100 0", "INSERT 标准会签 58400,81600 100,100 0"},
         4},
        {"dragged, then placed",
         Dialog({"set 225 100", "ok"}) + "<drag 500,700>\n1000,2000\n",
         {"PLINE 1000,2000 85100,2000 85100,61400 1000,61400", "INSERT 标准图签 84100,3000 100,100 0"},
         4},
        {"Z puts the corner at the origin",
         Dialog({"set 225 100", "ok"}) + "<drag 500,700>\nZ\n",
         {"PLINE 0,0 84100,0 84100,59400 0,59400", "PLINE 2500,1000 83100,1000"},
         4},
        {"half size",
         Dialog({"set 225 0.5", "ok"}) + "0,0\n",
         {"PLINE 0,0 420.5,0 420.5,297 0,297", "INSERT 标准图签 415.5,5 0.5,0.5 0"},
         4},
        {"no title bar", Dialog({"set 225 100", "check 326 0", "ok"}) + "0,0\n", {"INSERT 标准会签"}, 3},
        {"Esc at the border", Dialog({"set 225 100", "ok"}) + "<drag 500,700>\n<esc>\n", {}, 0},
        {"the dialog cancelled", Dialog({"set 225 100", "cancel"}), {}, 0},
        {"its cancel button", Dialog({"set 225 100", "end 334"}), {}, 0},
    };
    for (const Case& c : cases) {
        TestRoot root;
        suite::CadhostResult r = root.Run(c.input + "K37_TOENTS\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        // The line feed in front counts entity lines and not the same words elsewhere. Two
        // polylines and two bars make four, so the exact count also catches a leftover from the
        // drag or an extra bar.
        EXPECT_EQ(Count(r.out, "\nPLINE ") + Count(r.out, "\nINSERT "), c.entities) << c.what << "\n" << r.out;
        for (const char* line : c.expected)
            EXPECT_NE(r.out.find(line), std::string::npos) << c.what << ": " << line << "\n" << r.out;
    }
}

TEST(FrameCommand, UserFramesBySchemeDraggedOrAtTheOrigin)
{
    struct Case {
        const char* what;
        std::string input;
        const char* expected;
    } cases[] = {
        {"A1 of the default scheme",
         Dialog({"set 225 100", "click 330", "select 228 A1", "ok"}) + "<drag 10,10>\n5000,6000\n",
         "INSERT A1 5000,6000 100,100 0 图框"},
        {"Z in the drag", Dialog({"set 225 100", "click 330", "select 228 A2", "ok"}) + "<drag 10,10>\nZ\n",
         "INSERT A2 0,0 100,100 0 图框"},
        {"another scheme", Dialog({"set 225 2", "click 330", "select 331 简易方案", "select 228 A3", "ok"}) + "7,8\n",
         "INSERT A3 7,8 2,2 0"},
    };
    for (const Case& c : cases) {
        TestRoot root;
        suite::CadhostResult r = root.Run(c.input + "K37_TOENTS\n");
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.out;
        EXPECT_EQ(Count(r.out, "\nINSERT "), 1) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.what << "\n" << r.out;
    }
    TestRoot root;
    suite::CadhostResult r =
        root.Run(Dialog({"click 330", "select 228 A1", "ok"}) + "<drag 10,10>\n<esc>\nK37_TOENTS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Count(r.out, "\nINSERT "), 0) << "a cancelled drag deletes the reference\n" << r.out;
}

TEST(FrameCommand, AMissingBarDrawingLeavesThatBarOut)
{
    TestRoot root;
    std::filesystem::remove(root.Path() / "Sys" / "Customer" / std::filesystem::u8path("图框/会签栏/标准会签.dwg"));
    // A file that is not a drawing lies beside the removed one, and the command must still finish
    // with status 0. The title bar and both polylines are drawn as usual.
    std::ofstream(root.Path() / "Sys" / "Customer" / std::filesystem::u8path("图框/会签栏/坏.dwg")) << "no drawing";
    suite::CadhostResult r = root.Run(Dialog({"set 225 100", "ok"}) + "0,0\nK37_TOENTS\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("INSERT 标准图签 83100,1000"), std::string::npos) << r.out;
    EXPECT_EQ(Count(r.out, "\nINSERT "), 1) << r.out;
    EXPECT_EQ(Count(r.out, "\nPLINE "), 2) << r.out;
}

TEST(FrameCommand, ASheetWithFrameGridAndUserFrameSavesToAStrictDxf)
{
    TestRoot root;
    // The grid is made by picking the left side of the inner frame, at x 2500. The user frame goes
    // to x 100000, clear of the first sheet, which ends at 84100.
    const std::string script = Dialog({"set 225 100", "ok"}) + "0,0\n" + "K37_ZBWG\n<pick 2500,30000>\n10000\nL\n" +
                               Dialog({"set 225 100", "click 330", "select 228 A2", "ok"}) + "100000,0\n";
    const auto dxf = root.Path() / "sheet.dxf";
    suite::CadhostResult r =
        root.Run(script, " --save " + (root.Path() / "sheet.dwg").string() + " --dxf " + dxf.string());
    ASSERT_EQ(r.status, 0) << r.out;
    // Starts at a failing value, so a status that was not filled in cannot pass for success.
    int status = -1;
    const std::string check =
        suite::RunShell("/usr/bin/python3 " OPTBOOK_CADHOST_DIR "/ezdxf_frame.py " + dxf.string(), status);
    ASSERT_EQ(status, 0) << check;
    // The 13 grid lines follow from the inner frame at a spacing of 10000: x from 10000 to 80000
    // gives 8 and y from 10000 to 50000 gives 5. The polylines are listed here by two opposite
    // corners, not by their four points.
    for (const char* line : {"AUDIT errors=0", "PLINE 0,0 84100,59400 closed=1 layer=图框",
                             "PLINE 2500,1000 83100,58400 closed=1 layer=图框",
                             "INSERT 标准图签 at 83100,1000 scale=100,100 rotation=0 layer=图框",
                             "INSERT 标准会签 at 2500,58400 scale=100,100 rotation=90 layer=图框",
                             "INSERT A2 at 100000,0 scale=100,100 rotation=0 layer=图框", "GRIDLINES 13"})
        EXPECT_NE(check.find(line), std::string::npos) << line << "\n" << check;
}

}  // namespace
