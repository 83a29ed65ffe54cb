// Loading and unloading landform: the refusal without a module path, the command table, the commands that
// do nothing.
#include <gtest/gtest.h>

#include "landform/test/LandformSession.h"
#include "ed/AcEdCommandStack.h"
#include "landform/app/LandformCommands.h"
#include "landform/module/LandformModule.h"

using LandformLoad = LandformSession;

TEST_F(LandformLoad, RefusesWithoutAModulePath)
{
    // SetUp has already loaded the module, so it is unloaded first to let the load be tried again.
    m_app.On_kUnloadAppMsg(nullptr);
    Transcript();
    // No path was registered for this handle, which is what makes the load fail.
    const HINSTANCE unknown = reinterpret_cast<HINSTANCE>(0x5eed);
    const HINSTANCE own = landformmodule::Instance();
    landformmodule::Instance() = unknown;
    EXPECT_EQ(m_app.On_kInitAppMsg(nullptr), AcRx::kRetError);
    EXPECT_NE(Transcript().find(L"不能得到当前的路径,程序终止!"), std::wstring::npos);
    EXPECT_EQ(acedRegCmds->lookupCmd(_T("K37_srzrlsd")), nullptr);
    // The real handle is put back and the module loaded again, since TearDown expects to unload a
    // loaded one.
    landformmodule::Instance() = own;
    ASSERT_EQ(m_app.On_kInitAppMsg(nullptr), AcRx::kRetOK);
}

TEST_F(LandformLoad, RegistersTheTableAndItsEmptyCommandsReturnAtOnce)
{
    for (const plugin::Command& command : kLandformCommands)
        EXPECT_NE(acedRegCmds->lookupCmd(command.globalName), nullptr) << hostsys::toUtf8(command.localName);
    // No answers are supplied: a command that asked for input would take the next command's name
    // as its answer.
    EXPECT_TRUE(Run({L"K37_TESTXJ", L"K37_GXTL", L"K37_ZFBJ", L"K37_JGZW", L"K37_KZDTU"}));
    EXPECT_TRUE(landformmodule::Folder().Right(4) == _T("\\bin"));
}
