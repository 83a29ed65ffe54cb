// The coordinate-relation dialog run as a command in the test process, answered by script lines: picks
// fill the pair of their button, the mode decides which fields take input, nothing is kept.
#include <gtest/gtest.h>

#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "optbook/ui/OptbookResources.h"
#include "win/hostonly/DialogScript.h"
#include "optbook/ui/ZbgxDlg.h"
#include "sys/Utf8.h"

// Runs the modal dialog as a registered command and answers it with script lines, so that picks go
// through the same input queue as the dialog actions. A test passes its lines to Run, the command
// opens the dialog, RunDialog copies the members into g_values, and the test then reads those and
// the transcript. PrintTo stands outside the unnamed namespace so that the test library can find
// it for CString when a comparison fails.
inline void PrintTo(const CString& text, std::ostream* os) { *os << hostsys::toUtf8(text.GetString()); }

namespace {

// The coordinates start at -1 so that a zero read from the dialog differs from a value that was
// not copied at all.
struct Values {
    INT_PTR result = 0;
    double firstConstA = -1, firstConstB = -1, firstSurveyX = -1, firstSurveyY = -1;
    double oneConstA = -1, oneConstB = -1;
    CString angle;
};

// Global because the command is registered as a plain function without arguments and has no other
// way to hand back results.
Values g_values;

void RunDialog()
{
    CZbgxDlg dialog;
    // Returns once the script has closed the dialog. The members are copied whatever the result,
    // so a cancelled run overwrites g_values too.
    g_values.result = dialog.DoModal();
    g_values.firstConstA = dialog.firstConstA;
    g_values.firstConstB = dialog.firstConstB;
    g_values.firstSurveyX = dialog.firstSurveyX;
    g_values.firstSurveyY = dialog.firstSurveyY;
    g_values.oneConstA = dialog.oneConstA;
    g_values.oneConstB = dialog.oneConstB;
    g_values.angle = dialog.angleText;
}

class ZbgxDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostscript::clearInput();
        hostscript::resetScriptError();
        hostscript::takeTranscript();
        acDocManager->reset();
        RegisterOptbookDialogs(nullptr);
        // The scripts type the local name, the third argument. The command stack outlives the
        // fixture, so TearDown has to remove the group again.
        acedRegCmds->addCommand(L"OPTBOOKTEST", L"_ZBGXTEST", L"ZBGXTEST", 0, RunDialog);
        g_values = Values();
    }
    void TearDown() override
    {
        acedRegCmds->removeGroup(L"OPTBOOKTEST");
        hostscript::clearInput();
        hostscript::resetScriptError();
    }
    std::string Run(std::vector<std::wstring> lines)
    {
        lines.insert(lines.begin(), L"ZBGXTEST");
        // Lines left over from an earlier run in the same test would otherwise be read as answers
        // to this one.
        hostscript::clearInput();
        hostscript::resetScriptError();
        hostscript::feed(lines);
        hostscript::runScript();
        return hostsys::toUtf8(hostscript::takeTranscript());
    }
};

TEST_F(ZbgxDialog, OpensInTwoPointModeWithZerosAndSixty)
{
    const std::string out = Run({L"<dialog expect 1202>", L"<dialog click 1210>", L"<dialog cancel>"});
    EXPECT_NE(out.find("1210 is disabled"), std::string::npos) << out;
    EXPECT_EQ(win::TakeFaults().size(), 1u);  // the refused click, provoked on purpose
    // A second run, because the first was cancelled after the refused click. It accepts the dialog
    // untouched and so shows the opening values.
    Run({L"<dialog ok>"});
    EXPECT_EQ(g_values.result, IDOK);
    EXPECT_EQ(g_values.firstConstA, 0);
    EXPECT_EQ(g_values.firstSurveyY, 0);
    EXPECT_EQ(g_values.angle, CString(L"60"));
}

TEST_F(ZbgxDialog, PicksFillTheirPairEastThenNorth)
{
    const std::string out = Run({L"<dialog set 1209 7>", L"<dialog click 1204>", L"100,200", L"<dialog click 1207>",
                                 L"300,400", L"<dialog click 1204>", L"<esc>", L"<dialog ok>"});
    EXPECT_NE(out.find("选择施工坐标点"), std::string::npos) << out;
    EXPECT_NE(out.find("选择测量坐标点"), std::string::npos) << out;
    // The first number of a pick, the east one, goes to B and the second to A: 100,200 gives B 100
    // and A 200. The later pick ended by Esc must leave both alone.
    EXPECT_EQ(g_values.firstConstB, 100);
    EXPECT_EQ(g_values.firstConstA, 200);
    EXPECT_EQ(g_values.firstSurveyY, 300);
    EXPECT_EQ(g_values.firstSurveyX, 400);
}

TEST_F(ZbgxDialog, OnePointModeTakesTheOtherGroup)
{
    const std::string out = Run({L"<dialog click 1201>", L"<dialog click 1204>", L"<dialog cancel>"});
    EXPECT_NE(out.find("1204 is disabled"), std::string::npos) << out;
    EXPECT_EQ(win::TakeFaults().size(), 1u);  // the refused click, provoked on purpose
    Run({L"<dialog click 1201>", L"<dialog click 1210>", L"5,6", L"<dialog set 1222 30>", L"<dialog ok>"});
    EXPECT_EQ(g_values.oneConstB, 5);
    EXPECT_EQ(g_values.oneConstA, 6);
    EXPECT_EQ(g_values.angle, CString(L"30"));
}

TEST_F(ZbgxDialog, ANonNumericCoordinateKeepsTheDialogOpen)
{
    // The first OK is refused, so the next line still reaches the same dialog and can correct
    // field 1205 before the second OK.
    const std::string out = Run({L"<dialog set 1205 abc>", L"<dialog ok>", L"<dialog set 1205 1>", L"<dialog ok>"});
    EXPECT_NE(out.find("请输入一个数字"), std::string::npos) << out;
    EXPECT_EQ(g_values.result, IDOK);
    EXPECT_EQ(g_values.firstConstB, 1);
}

}  // namespace
