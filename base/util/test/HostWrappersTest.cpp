/*
 * Runs the wrappers against a scripted host and checks what reaches it: variable values, queued
 * commands, characters sent to the document window and the keyboard focus. The command tests share
 * a fixture that registers a counting command and clears the script input around each test. The
 * window test puts its own procedure in front of the host's for one call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/util/HostWrappers.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdWinMsg.h"
#include "win/WinUser.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acedads.h"

namespace {

TEST(SystemVariables, IntegersTravelAsSixteenBits)
{
    int value = 0;
    CAD_SetvarInt(_T("OSMODE"), 70000);
    CAD_GetVarInt(_T("OSMODE"), value);
    // 70000 - 65536 = 4464, the low 16 bits read back as a short.
    EXPECT_EQ(value, 4464);
    CAD_SetvarInt(_T("OSMODE"), 15);
    // The lower-case name must reach the variable that was set in upper case.
    CAD_GetVarInt(_T("osmode"), value);
    EXPECT_EQ(value, 15);
}

TEST(SystemVariables, RealsTravelAsTheyAre)
{
    double value = 0;
    CAD_SetvarReal(_T("SNAPANG"), 0.75);
    CAD_GetVarReal(_T("SNAPANG"), value);
    EXPECT_EQ(value, 0.75);
    // Leaves the angle at 0 for tests that run later in the same process.
    CAD_SetvarReal(_T("SNAPANG"), 0.0);
}

TEST(SystemVariables, UnknownOrForeignVariablesLeaveThePlaceholder)
{
    // Starting at 1 shows that the 23 was written by the call and was not there before.
    int integer = 1;
    double real = 1;
    CAD_SetvarInt(_T("NO_SUCH_VARIABLE"), 5);
    CAD_GetVarInt(_T("NO_SUCH_VARIABLE"), integer);
    CAD_GetVarReal(_T("NO_SUCH_VARIABLE"), real);
    EXPECT_EQ(integer, 23);
    EXPECT_EQ(real, 23.0);
    CAD_GetVarInt(_T("SNAPANG"), integer);
    EXPECT_EQ(integer, 23) << "a real variable read as an integer";
}

// A command function takes no arguments, so the count has to live outside it.
int g_runs = 0;
void CountRun() { ++g_runs; }

class CommandStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostscript::clearInput();
        hostscript::resetScriptError();
        acedRegCmds->addCommand(L"BASE_TEST", L"_K37_COUNT", L"K37_COUNT", ACRX_CMD_MODAL, CountRun);
        g_runs = 0;
    }
    void TearDown() override
    {
        // The group goes away again so that the next SetUp can register the same command anew.
        acedRegCmds->removeGroup(L"BASE_TEST");
        hostscript::clearInput();
    }
};

// Trailing blanks and line ends are replaced by one line end: a second one would repeat the command.
TEST_F(CommandStrings, EndInExactlyOneLineEnd)
{
    for (const wchar_t* text : {L"k37_count", L"k37_count   ", L"k37_count\n", L"k37_count \t\n\n"}) {
        g_runs = 0;
        CAD_SendStringToExecute(text, true);
        EXPECT_TRUE(hostscript::runScript()) << hostscript::scriptError();
        // 0 would mean the command was never entered, 2 that a surplus line end repeated it.
        EXPECT_EQ(g_runs, 1) << CString(text).utf8();
    }
}

// The document window sees what ClearAcadCmdLine sends it.
WNDPROC g_hostProc = nullptr;
std::vector<WPARAM> g_chars;
// Passes every message on to the host's procedure, so the window still reacts as usual while it is
// watched.
LRESULT CALLBACK RecordChars(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR) g_chars.push_back(wParam);
    return CallWindowProc(g_hostProc, hwnd, msg, wParam, lParam);
}

TEST(CommandLine, ClearingSendsTwoEscapesAndAFreshPrompt)
{
    HWND docWindow = adsw_acadDocWnd();
    g_hostProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(docWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordChars)));
    g_chars.clear();
    // Drops earlier output, so a prompt found below comes from this call.
    hostscript::takeTranscript();
    EXPECT_EQ(ClearAcadCmdLine(), 1);
    // EXPECT_EQ does not leave the test on failure, so the host's procedure is put back even then.
    SetWindowLongPtr(docWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));
    EXPECT_EQ(g_chars, (std::vector<WPARAM>{27, 27}));
    EXPECT_NE(hostscript::takeTranscript().find(L"命令:"), std::wstring::npos);
}

TEST_F(CommandStrings, TheDrawingViewTakesTheFocus)
{
    // Without the focus anywhere, the match below can only come from the call.
    SetFocus(nullptr);
    CAD_SendStringToExecute(L"k37_count", false);
    EXPECT_EQ(GetFocus(), adsw_acadDocWnd());
    // Runs the queued command here, so it does not wait for a later test.
    EXPECT_TRUE(hostscript::runScript());
}

}  // namespace
