/*
 * Loads test modules through the dynamic linker and checks the loaded list, the commands they
 * register and the messages they leave in the transcript. Modules and environment outlive a single
 * test, so TearDown unloads both modules and clears the refusal switch, even after a failed
 * assertion.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "EdFixture.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acrx.h"
#include "testsupport/SuiteTest.h"

namespace {

class PluginTest : public EdTest {
protected:
    void SetUp() override
    {
        EdTest::SetUp();
        acrxDynamicLinker->setModuleFolder((suite::InstallRoot() / "bin").wstring());
    }
    void TearDown() override
    {
        // The dependent module links against the other one, so it is unloaded first.
        acrxDynamicLinker->unloadModule(L"edtestdependent.arx", false);
        acrxDynamicLinker->unloadModule(L"edtestplugin.arx", false);
        unsetenv("EDTEST_REFUSE");
        EdTest::TearDown();
    }
    // Compares without regard to case, as the tests ask for names in both cases. The list ends
    // with a null pointer and is given back after the search.
    static bool loaded(const std::wstring& name)
    {
        ACHAR** apps = acrxLoadedApps();
        bool found = false;
        for (ACHAR** p = apps; *p; ++p)
            if (wcscasecmp(*p, name.c_str()) == 0) found = true;
        acrxFreeLoadedApps(apps);
        return found;
    }
};

TEST_F(PluginTest, LoadsRunsByBothNamesAndUnloads)
{
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"edtestplugin.arx", true)) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(loaded(L"EDTESTPLUGIN.ARX"));
    // The first call answers its prompt with a point and the second, by the underscored name, with
    // a keyword, so each leaves a different HELLO line.
    EXPECT_TRUE(run({L"k37_hello", L"2,3", L"_K37_HELLO", L"e", L"K37_WHERE"}));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"HELLO 2,3"));
    EXPECT_NE(std::wstring::npos, t.find(L"HELLO keyword"));
    // The module file name is the Windows form of its path, so cutting at the last backslash works.
    size_t m = t.find(L"MODULE ");
    ASSERT_NE(std::wstring::npos, m);
    EXPECT_NE(std::wstring::npos, t.find(L"\\bin\\edtestplugin.arx", m));
    // The name differs in case from the one loaded and must still match. Afterwards the command
    // lookup has to fail too, since its code has gone with the module.
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"EdTestPlugin.arx", false));
    EXPECT_FALSE(loaded(L"edtestplugin.arx"));
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"K37_HELLO"));
}

TEST_F(PluginTest, ADependentModuleRunsOnlyItsOwnEntryPoints)
{
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"edtestplugin.arx", true)) << acrxDynamicLinker->lastError();
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"edtestdependent.arx", true)) << acrxDynamicLinker->lastError();
    // The dependent module has no DllMain: the one it links against keeps its own instance handle.
    EXPECT_TRUE(run({L"K37_DEPENDENT", L"K37_WHERE"}));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"DEPENDENT"));
    // The search starts at the MODULE line; if that line is absent the start is npos and the check
    // fails as well.
    EXPECT_NE(std::wstring::npos, t.find(L"\\bin\\edtestplugin.arx", t.find(L"MODULE ")));
    // A library without an entry point of its own is no application, even though its dependency has one.
    EXPECT_FALSE(acrxDynamicLinker->loadModule(L"edtestnoentry.arx", true));
    EXPECT_FALSE(loaded(L"edtestnoentry.arx"));
    EXPECT_NE(std::wstring::npos, transcript().find(L"没有 acrxEntryPoint"));
}

TEST_F(PluginTest, ARefusedLoadUnloadsTheModuleAndItsCommands)
{
    // Must be set before the load, as the refusal happens while the module is loading. The load
    // then answers false and leaves neither a list entry nor a command behind.
    setenv("EDTEST_REFUSE", "1", 1);
    EXPECT_FALSE(acrxDynamicLinker->loadModule(L"edtestplugin.arx", true));
    EXPECT_FALSE(loaded(L"edtestplugin.arx"));
    EXPECT_EQ(nullptr, acedRegCmds->lookupCmd(L"K37_HELLO"));
    EXPECT_NE(std::wstring::npos, transcript().find(L"拒绝加载"));
}

TEST_F(PluginTest, AMissingModuleIsReportedWithItsPath)
{
    // A failed load reports to the transcript as well as through its result, and the message must
    // include the file name asked for.
    EXPECT_FALSE(acrxDynamicLinker->loadModule(L"nosuch.arx", true));
    std::wstring t = transcript();
    EXPECT_NE(std::wstring::npos, t.find(L"找不到应用程序文件"));
    EXPECT_NE(std::wstring::npos, t.find(L"nosuch.arx"));
}

}  // namespace
