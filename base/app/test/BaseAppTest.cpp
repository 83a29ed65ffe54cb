// base's load and unload handlers, driven through the host's loader and through the entry point itself.
#include <gtest/gtest.h>

#include "base/app/BaseApp.h"
#include "base/ui/AboutBox.h"
#include "base/util/HostWrappers.h"
#include "db/AcRxDictionary.h"
#include "ed/AcApDocManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acrx.h"
#include "sys/Module.h"
#include "testsupport/SuiteTest.h"
#include "win/AfxCore.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Local name first, then the global name it must be registered under.
const wchar_t* const kCommands[][2] = {
    {L"showmenu", L"_showmenu"}, {L"drag", L"_drag"}, {L"K37_FXX", L"_K37_FXX"}, {L"K37_SLTFXX", L"_K37_SLTFXX"}};

std::wstring ModulePath() { return (suite::InstallRoot() / "bin" / "base.arx").wstring(); }

CString WindowsRoot()
{
    CString root((std::filesystem::absolute(suite::InstallRoot()).lexically_normal().u8string() + "/").c_str());
    root.Replace(_T('/'), _T('\\'));
    return root;
}

class BaseLoad : public ::testing::Test {
protected:
    // Drops what earlier tests printed, so a search of the transcript sees this test's output
    // alone.
    void SetUp() override { hostscript::takeTranscript(); }
    // Runs even when an ASSERT ends the test early, so a loaded base does not leak into the next
    // test. The result is ignored because the test may have unloaded the module already.
    void TearDown() override { acrxDynamicLinker->unloadModule(L"base.arx", false); }
};

TEST_F(BaseLoad, LoadSetsUpBaseAndUnloadTakesItDown)
{
    int cmdecho = 1;
    // Starting from 1 means the 0 read after the load must come from initBaseApplication.
    CAD_SetvarInt(_T("CMDECHO"), 1);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(ModulePath().c_str(), true)) << acrxDynamicLinker->lastError();

    for (const auto& names : kCommands) {
        AcEdCommand* byLocal = acedRegCmds->lookupCmd(names[0]);
        ASSERT_NE(byLocal, nullptr) << names[0];
        // Comparing pointers shows that both names reach one command object, not two
        // registrations.
        EXPECT_EQ(byLocal, acedRegCmds->lookupCmd(names[1]));
        EXPECT_STREQ(byLocal->groupName(), L"ASDKKESTRA");
        EXPECT_STREQ(byLocal->globalName(), names[1]);
        EXPECT_EQ(byLocal->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    }
    CString root;
    GetSoftPath(root);
    EXPECT_EQ(root, WindowsRoot());
    CAD_GetVarInt(_T("cmdecho"), cmdecho);
    EXPECT_EQ(cmdecho, 0);
    EXPECT_TRUE(acrxServiceIsRegistered(L"BASE_DBXSERVICE"));
    EXPECT_TRUE(isModuleLoaded(L"BASE.ARX"));
    EXPECT_EQ(hostscript::takeTranscript().find(L"程序终止"), std::wstring::npos);

    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"base.arx", true)) << acrxDynamicLinker->lastError();
    for (const auto& names : kCommands) EXPECT_EQ(acedRegCmds->lookupCmd(names[0]), nullptr) << names[0];
    EXPECT_FALSE(acrxServiceIsRegistered(L"BASE_DBXSERVICE"));
    EXPECT_FALSE(isModuleLoaded(L"base.arx"));
}

// A module whose file cannot be named refuses to load before any of its own set-up runs.
TEST_F(BaseLoad, RefusesWithoutItsModuleFolder)
{
    // No module is mapped at this made-up handle, so GetModuleFileName yields no path, the folder
    // stays empty and the load handler returns kRetError.
    HINSTANCE unknown = reinterpret_cast<HINSTANCE>(0x5a5a);
    DllMain(unknown, DLL_PROCESS_ATTACH, nullptr);
    // The refusal comes before initBaseApplication, which would set this to 0; the 1 must survive.
    CAD_SetvarInt(_T("cmdecho"), 1);
    EXPECT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, nullptr), AcRx::kRetError);
    EXPECT_NE(hostscript::takeTranscript().find(L"\n不能得到当前的路径,程序终止!"), std::wstring::npos);
    EXPECT_FALSE(acrxServiceIsRegistered(L"BASE_DBXSERVICE"));
    int cmdecho = 0;
    CAD_GetVarInt(_T("cmdecho"), cmdecho);
    EXPECT_EQ(cmdecho, 1);
    // Filled beforehand so that the empty result proves GetSoftPath cleared it.
    CString root = _T("unchanged");
    GetSoftPath(root);
    EXPECT_TRUE(root.IsEmpty());
    // The load handler registers the commands before it checks the folder, so the refused load has
    // left them behind; the unload message takes them away.
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(acedRegCmds->lookupCmd(L"K37_FXX"), nullptr);
}

int Cmdecho()
{
    // Starts at -1 so that a read that stores nothing matches neither 0 nor 1.
    int value = -1;
    CAD_GetVarInt(_T("CMDECHO"), value);
    return value;
}

// Drawings created or activated while base is loaded get CMDECHO 0; after the unload they do not.
TEST_F(BaseLoad, DocumentReactorLivesFromLoadToUnload)
{
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(ModulePath().c_str(), true));
    // The load has just set 0. Going back to 1 before each step makes the reactor the one source
    // of the next 0.
    CAD_SetvarInt(_T("CMDECHO"), 1);
    ASSERT_EQ(acDocManager->appContextNewDocument(), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    EXPECT_EQ(Cmdecho(), 0) << "new drawing";
    CAD_SetvarInt(_T("CMDECHO"), 1);
    ASSERT_EQ(acDocManager->activateDocument(first), Acad::eOk);
    EXPECT_EQ(Cmdecho(), 0) << "switched to";

    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"base.arx", true));
    // With the reactor deleted by the unload, nothing resets the variable on activation, so the 1
    // stays.
    CAD_SetvarInt(_T("CMDECHO"), 1);
    ASSERT_EQ(acDocManager->activateDocument(second), Acad::eOk);
    EXPECT_EQ(Cmdecho(), 1);
    // Leaves the later tests with the drawing this one started in.
    acDocManager->closeDocument(second);
    acDocManager->activateDocument(first);
}

TEST_F(BaseLoad, AboutBoxIsDialog206WithBaseResourcesInUse)
{
    ASSERT_TRUE(acrxDynamicLinker->loadModule(ModulePath().c_str(), true));
    HINSTANCE before = AfxGetResourceHandle();
    // Discards earlier output, so the emptiness check below covers ghAbout alone.
    win::TakeOutput();
    // Two steps: the dialog that opens must be 206, then it is closed with OK. Pending() at 0
    // afterwards shows both were used up.
    win::DialogScript::PushAll({L"expect 206", L"ok"});
    ghAbout();
    EXPECT_EQ(win::DialogScript::Pending(), 0u);
    EXPECT_TRUE(win::TakeOutput().empty()) << "the script answered dialog 206";
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

// The messages go straight to the entry point without a kInitAppMsg before them, so no command may
// exist afterwards.
TEST_F(BaseLoad, OtherMessagesAreAnsweredWithSuccess)
{
    for (AcRx::AppMsgCode msg :
         {AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kInvkSubrMsg, AcRx::kCfgMsg, AcRx::kSaveMsg, AcRx::kQuitMsg})
        EXPECT_EQ(acrxEntryPoint(msg, nullptr), AcRx::kRetOK) << msg;
    EXPECT_EQ(acedRegCmds->lookupCmd(L"showmenu"), nullptr) << "nothing was set up";
}

}  // namespace
