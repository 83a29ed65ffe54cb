// What a plug-in reaches through the document manager outside its command: a function run in the
// application context, the class library's document of a drawing, the command-line window; and QSAVE under a
// name with Chinese characters.
#include <gtest/gtest.h>

#include "EdFixture.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandLine.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "testsupport/SuiteTest.h"
#include "win/AfxDocument.h"
#include "win/afxwin.h"

namespace {

// Drives the session with scripted inputs through run() and reads the outcome from the document
// manager, the transcript or the queue of pending inputs. Flags set by the callbacks tell which
// context each one ran in, and the save test relies on a second QSAVE using the name given to the
// first.
class ApplicationContextTest : public EdTest {};

// Each flag starts at the opposite of the value expected, so the test fails if a callback never
// runs. They are at file scope because the lambdas capture nothing.
bool g_inCommand = true, g_inFunction = false;

TEST_F(ApplicationContextTest, AFunctionRunsInTheApplicationContextFromACommand)
{
    acedRegCmds->addCommand(L"EDTEST", L"_EDCONTEXT", L"EDCONTEXT", ACRX_CMD_MODAL, [] {
        g_inCommand = acDocManager->isApplicationContext();
        acDocManager->executeInApplicationContext([](void*) { g_inFunction = acDocManager->isApplicationContext(); },
                                                  nullptr);
    });
    EXPECT_TRUE(run({L"EDCONTEXT"}));
    acedRegCmds->removeGroup(L"EDTEST");
    EXPECT_FALSE(g_inCommand);
    EXPECT_TRUE(g_inFunction);
    EXPECT_TRUE(acDocManager->isApplicationContext()) << "between commands";
}

TEST_F(ApplicationContextTest, TheDocumentsModifiedFlagIsTheDrawings)
{
    AcApDocument* doc = acDocManager->curDocument();
    doc->setModified(true);
    ASSERT_TRUE(doc->cDoc());
    EXPECT_TRUE(doc->cDoc()->IsModified());
    // Set through the drawing and cleared through the class library's document, so the flag is
    // checked in both directions.
    doc->cDoc()->SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc->isModified());
    EXPECT_EQ(doc->cDoc(), doc->cDoc()) << "one document per drawing";
}

TEST_F(ApplicationContextTest, ACarriageReturnOnTheCommandLineAddsNoInput)
{
    CWnd* commandLine = acedGetAcadDockCmdLine();
    ASSERT_TRUE(commandLine);
    acDocManager->sendStringToExecute(acDocManager->curDocument(), L"REGEN", true, false, true);
    // Counted after the string is queued, so a difference can come only from the carriage return.
    const size_t queued = hostscript::pendingInputs();
    commandLine->SendMessage(WM_CHAR, 13, 0);
    EXPECT_EQ(hostscript::pendingInputs(), queued) << "the sent string's last input is ended already";
    EXPECT_TRUE(run({}));
    EXPECT_NE(transcript().find(L"REGEN"), std::wstring::npos);
}

TEST_F(ApplicationContextTest, QsaveKeepsANameWithChineseCharacters)
{
    const std::wstring file = suite::TestDir().wstring() + L"/图例.dwg";
    // The second QSAVE is given no file name, so it has to save under the name from the first
    // without prompting.
    EXPECT_TRUE(run({L"QSAVE", file, L"QSAVE"})) << transcript();
    EXPECT_EQ(file, acDocManager->curDocument()->fileName());
}

}  // namespace
