/*
 * Registers commands in the group EDTEST and checks how they are looked up, refused as duplicates,
 * removed and run from scripted input. The fixture adds two commands that share one counter before
 * each of its tests and drops the whole group afterwards, which also takes the commands a test
 * added itself. Tests that run commands feed lines through run() and then read the counter, the
 * transcript or a reactor's list of events. The last test needs no commands and only compares the
 * editor with its registry entry.
 */
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "ed/hostonly/HostScript.h"
#include "ed/AcEdCommandStack.h"
#include "db/AcRxDictionary.h"
#include "ed/AcEditorReactor.h"
#include "ed/acedads.h"
#include "ed/internal/Editor.h"

namespace {

int g_calls = 0;
void count() { ++g_calls; }

class CommandStackTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        g_calls = 0;
        // One command is registered in capitals and the other in small letters, so lookups without
        // regard to case are tried from both sides.
        ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"EDTEST", L"_K37_JJZB", L"K37_JJZB", 3, count));
        ASSERT_EQ(Acad::eOk, acedRegCmds->addCommand(L"EDTEST", L"_k37_tcw", L"k37_tcw", 3, count));
    }
    void TearDown() override
    {
        // The result is not checked, because the removal test has already taken the group away by
        // this point.
        acedRegCmds->removeGroup(L"EDTEST");
        EdTest::TearDown();
    }
};

TEST_F(CommandStackTest, LooksUpBothNamesWithoutRegardToCase)
{
    // The last entry puts a period before the underscore, and that prefix must not hinder the
    // lookup either.
    const wchar_t* names[] = {L"K37_JJZB", L"k37_jjzb", L"_K37_JJZB", L"_k37_JJZB",
                              L"k37_TCW",  L"_K37_TCW", L"._k37_tcw"};
    for (const wchar_t* name : names) EXPECT_NE(nullptr, acedRegCmds->lookupCmd(name)) << name;
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"K37_NONE"));
    // An underscore with no name after it must match nothing.
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"_"));
    // Found by its global name in small letters, yet the local name comes back in the case it was
    // registered with.
    EXPECT_STREQ(L"K37_JJZB", acedRegCmds->lookupGlobalCmd(L"_k37_jjzb")->localName());
}

TEST_F(CommandStackTest, RefusesADuplicateNameInTheGroup)
{
    // The first call clashes only in the local name and the second only in the global name; either
    // is enough for a refusal. The group matches although it is typed in small letters.
    EXPECT_EQ(Acad::eDuplicateKey, acedRegCmds->addCommand(L"edtest", L"_OTHER", L"k37_JJZB", 3, count));
    EXPECT_EQ(Acad::eDuplicateKey, acedRegCmds->addCommand(L"EDTEST", L"_K37_jjzb", L"OTHER", 3, count));
    EXPECT_EQ(Acad::eInvalidInput, acedRegCmds->addCommand(L"EDTEST", L"_X", L"X", 3, nullptr));
}

TEST_F(CommandStackTest, RemovesByGlobalNameAndByGroup)
{
    EXPECT_EQ(Acad::eKeyNotFound, acedRegCmds->removeCmd(L"EDTEST", L"K37_JJZB"));  // local name: not the key
    EXPECT_EQ(Acad::eOk, acedRegCmds->removeCmd(L"EDTEST", L"_K37_JJZB"));
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"K37_JJZB"));
    // The other command is still registered, so the group exists and can be removed once; the
    // second removal below finds no such group.
    EXPECT_EQ(Acad::eOk, acedRegCmds->removeGroup(L"edtest"));
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"k37_tcw"));
    EXPECT_EQ(Acad::eKeyNotFound, acedRegCmds->removeGroup(L"EDTEST"));
}

TEST_F(CommandStackTest, RunsTypedCommandsAndFailsOnAnUnknownOne)
{
    EXPECT_TRUE(run({L"jjzb_none_before"}) == false);
    EXPECT_NE(std::wstring::npos, transcript().find(L"未知命令“jjzb_none_before”。按 F1 查看帮助。"));
    hostscript::resetScriptError();
    // Two typed commands and one repeat make the three calls counted below; the unknown name
    // before them adds none.
    EXPECT_TRUE(run({L"k37_jjzb", L"_K37_TCW", L""}));  // Enter repeats the last command
    EXPECT_EQ(3, g_calls);
}

// Keeps all four kinds of event in one list, so a test can compare their order as well as their
// number.
struct Recorder : AcEditorReactor {
    std::vector<std::wstring> events;
    void commandWillStart(const ACHAR* n) override { events.push_back(L"start " + std::wstring(n)); }
    void commandEnded(const ACHAR* n) override { events.push_back(L"ended " + std::wstring(n)); }
    void commandCancelled(const ACHAR* n) override { events.push_back(L"cancelled " + std::wstring(n)); }
    void commandFailed(const ACHAR* n) override { events.push_back(L"failed " + std::wstring(n)); }
};

// The prompt's result is dropped, so the command says nothing about how it ended; the cancelled
// and failed events must come from the host.
void askPoint()
{
    ads_point p;
    acedGetPoint(nullptr, L"\n点: ", p);
}

TEST_F(CommandStackTest, NotifiesEditorReactorsWithTheUpperCaseName)
{
    acedRegCmds->addCommand(L"EDTEST", L"_k37_ask", L"k37_ask", 3, askPoint);
    Recorder r;
    acedEditor->addReactor(&r);
    // The first k37_ask gets a point and ends, the second gets Esc and is cancelled. A cancelled
    // command does not make the run fail.
    EXPECT_TRUE(run({L"_k37_jjzb", L"k37_ask", L"1,2", L"k37_ask", L"<esc>"}));
    EXPECT_FALSE(run({L"K37_ASK"}));  // the script ends at the prompt
    // The recorder is a local object, so it must be taken off the editor before it goes out of
    // scope.
    acedEditor->removeReactor(&r);
    std::vector<std::wstring> expected = {L"start K37_JJZB", L"ended K37_JJZB",    L"start K37_ASK", L"ended K37_ASK",
                                          L"start K37_ASK",  L"cancelled K37_ASK", L"start K37_ASK", L"failed K37_ASK"};
    EXPECT_EQ(expected, r.events);
    EXPECT_EQ(L"a prompt was left without input", hostscript::scriptError());
}

void sendLater()
{
    // The newline acts as Enter after the name. The count printed next is still 0, because the
    // string waits until this function has returned.
    hosted::Editor::instance().sendString(L"k37_tcw\n");
    acutPrintf(L"\nSENDER DONE %d", g_calls);
}

void transparentPeek() { acutPrintf(L"\nPEEKED"); }

TEST_F(CommandStackTest, SentStringsRunAfterTheSenderReturns)
{
    acedRegCmds->addCommand(L"EDTEST", L"_k37_send", L"k37_send", 3, sendLater);
    EXPECT_TRUE(run({L"k37_send"}));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"SENDER DONE 0"));
    EXPECT_EQ(1, g_calls);
    EXPECT_LT(t.find(L"SENDER DONE"), t.find(L"命令: k37_tcw"));
}

TEST_F(CommandStackTest, TransparentCommandRunsWhileAPromptWaits)
{
    acedRegCmds->addCommand(L"EDTEST", L"_k37_ask", L"k37_ask", 3, askPoint);
    acedRegCmds->addCommand(L"EDTEST", L"_k37_peek", L"k37_peek", ACRX_CMD_TRANSPARENT, transparentPeek);
    // Shares its function with the transparent command, so a second PEEKED in the transcript would
    // show that it ran.
    acedRegCmds->addCommand(L"EDTEST", L"_k37_modal", L"k37_modal", ACRX_CMD_MODAL, transparentPeek);
    // The point comes last and answers the prompt of k37_ask, which must still be waiting after
    // one command has run inside it and another has been refused.
    EXPECT_TRUE(run({L"k37_ask", L"'k37_peek", L"'k37_modal", L"3,4"}));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"PEEKED"));
    EXPECT_NE(std::wstring::npos, t.find(L"** 该命令不能透明使用 **"));
    EXPECT_EQ(std::wstring::npos, t.find(L"PEEKED", t.find(L"PEEKED") + 1));  // the modal one did not run
}

}  // namespace

namespace {

TEST(EditorRegistry, TheEditorIsTheAcEditorEntryOfTheSystemRegistry)
{
    EXPECT_EQ(static_cast<AcRxObject*>(acedEditor), acrxSysRegistry()->at(L"AcEditor"));
}

}  // namespace
