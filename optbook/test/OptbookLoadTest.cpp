// optbook's load and unload handlers through the host's loader: the command table and the module folder.
#include <gtest/gtest.h>

#include "ed/AcEdCommandStack.h"
#include "ed/hostonly/HostScript.h"
#include "ed/acrx.h"
#include "testsupport/SuiteTest.h"

namespace {

// Loads the built module through the dynamic linker, looks its commands up in the host's command
// stack, then unloads it and expects the names to be gone. This table drives both passes, so a
// command missing from it goes unchecked.
const wchar_t* const kCommands[] = {L"K37_TCGL",       L"K37_TKHZ",     L"K37_KJSZ",   L"K37_XTCS", L"K37_GHRUN",
                                    L"K37_CTSZ",       L"K37_TCSZ",     L"K37_DIMNUM", L"K37_WZDX", L"K37_HTBL",
                                    L"K37_COORDINATE", L"K37_WCSTOECS", L"K37_ZBWG"};

std::wstring ModulePath(const char* name) { return (suite::InstallRoot() / "bin" / name).wstring(); }

TEST(OptbookLoad, RegistersTheThirteenCommandsAndRemovesThemAtUnload)
{
    // Drops output left from before, so that the search for the termination text below sees just
    // what the load printed.
    hostscript::takeTranscript();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(ModulePath("optbook.arx").c_str(), true))
        << acrxDynamicLinker->lastError();
    for (const wchar_t* name : kCommands) {
        AcEdCommand* byLocal = acedRegCmds->lookupCmd(name);
        // Ends the test here on a missing command, before the pointer is dereferenced below.
        ASSERT_NE(byLocal, nullptr) << name;
        // The underscore asks for the global name, which must lead to the same command object.
        EXPECT_EQ(byLocal, acedRegCmds->lookupCmd((std::wstring(L"_") + name).c_str()));
        EXPECT_STREQ(byLocal->groupName(), L"ASDKKESTRA");
        EXPECT_EQ(byLocal->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    }
    EXPECT_EQ(hostscript::takeTranscript().find(L"程序终止"), std::wstring::npos);
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"optbook.arx", true)) << acrxDynamicLinker->lastError();
    for (const wchar_t* name : kCommands) EXPECT_EQ(acedRegCmds->lookupCmd(name), nullptr) << name;
}

}  // namespace
