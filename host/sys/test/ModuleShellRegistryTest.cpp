#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <sys/stat.h>

#include "sys/FileApi.h"
#include "sys/Module.h"
#include "sys/hostonly/Problems.h"
#include "sys/Registry.h"
#include "sys/Shell.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

using namespace hostsys;

namespace {

// Makes a distinct non-null handle, e.g. 0x1001 for 1. Nothing lies at that address, so it may
// serve only as a lookup key and must not be dereferenced.
HINSTANCE fakeModule(int n) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x1000 + n)); }

TEST(Module, FileNameIsTheRegisteredPathInWindowsFormCutToTheBuffer)
{
    hostRegisterModule(fakeModule(1), L"/opt/plan/bin/base.arx");
    wchar_t buffer[MAX_PATH];
    // The count leaves out the terminator: 4 + 5 + 4 + 9 characters for the four path parts make
    // 22.
    EXPECT_EQ(GetModuleFileName(fakeModule(1), buffer, MAX_PATH), 22u);
    EXPECT_STREQ(buffer, L"\\opt\\plan\\bin\\base.arx");
    // A cut result returns the buffer size, not the text length: 5 cells hold the 4 characters of
    // \opt and the NUL. The last error must be read before another call can replace it.
    EXPECT_EQ(GetModuleFileName(fakeModule(1), buffer, 5), 5u);
    EXPECT_STREQ(buffer, L"\\opt");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    hostUnregisterModule(fakeModule(1));
    EXPECT_EQ(GetModuleFileName(fakeModule(1), buffer, MAX_PATH), 0u);
    // A null handle means the running program, which has a path without being registered.
    EXPECT_GT(GetModuleFileName(nullptr, buffer, MAX_PATH), 0u);
}

struct ShellTest : ::testing::Test {
    std::filesystem::path root = suite::TestDir() / "root";
    void SetUp() override
    {
        std::filesystem::create_directories(root / "bin");
        setInstallRoot(root.string());
        // Calls recorded by an earlier test would otherwise be counted in this one.
        clearShellCalls();
    }
    void TearDown() override { setInstallRoot(std::string()); }
    // A companion program that leaves its arguments in a file.
    std::filesystem::path program(const std::filesystem::path& path)
    {
        std::filesystem::create_directories(path.parent_path());
        // The script writes beside itself, since $0 is its own path: GhPlan leaves GhPlan.ran. The
        // temporary stream closes at the end of the statement, so the file is complete before it
        // is made executable and started.
        std::ofstream(path) << "#!/bin/sh\necho \"$@\" > \"$0.ran\"\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
};

TEST_F(ShellTest, StartsAProgramBelowTheRootWithoutAShell)
{
    auto exe = program(root / "GhPlan");
    // The disk holds GhPlan, without extension and in other letter case, so the lookup has to drop
    // .exe and ignore case to find it.
    std::wstring path = windowsPath(root.string()) + L"\\ghplan.exe";
    HINSTANCE rc = ShellExecute(nullptr, nullptr, path.c_str(), L"s; rm -rf x", nullptr, SW_SHOWNORMAL);
    // By the platform's convention a result above 32 means success and lower values are error
    // codes.
    EXPECT_GT(reinterpret_cast<INT_PTR>(rc), 32);
    auto ran = exe.string() + ".ran";
    // The program runs on its own after the call returns, so its output is awaited for about 200 x
    // 10 ms = 2 s at least before the test gives up.
    for (int i = 0; i < 200 && !std::filesystem::exists(ran); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string args;
    std::getline(std::ifstream(ran), args);
    EXPECT_EQ(args, "s; rm -rf x");  // parameters are passed as words, never to a shell
    auto calls = shellCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].started);
    EXPECT_EQ(calls[0].parameters, L"s; rm -rf x");
}

TEST_F(ShellTest, RecordsOnlyDocumentsMissingFilesAndProgramsOutsideTheRoot)
{
    // The file exists and is executable, so the refusal below can come only from its place beside
    // the root instead of under it.
    auto outside = program(suite::TestDir() / "elsewhere" / "tool");
    std::ofstream(root / "help.chm") << "help";
    // The second case has nothing before .exe; dropping the extension must not make the root
    // folder itself the match. The document answers 42, a success value above 32, although no
    // program is started for it.
    struct Case {
        std::wstring file;
        INT_PTR result;
    } cases[] = {
        {windowsPath(outside.string()) + L".exe", SE_ERR_ACCESSDENIED},
        {windowsPath(root.string()) + L"\\.exe", SE_ERR_FNF},
        {windowsPath(root.string()) + L"\\help.chm", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", toUtf8(c.file).c_str(), "s", nullptr, 1)),
                  c.result);
    auto calls = shellCalls();
    ASSERT_EQ(calls.size(), 3u);
    // Refused and missing files are recorded too, so a test can see what was asked for even when
    // nothing ran.
    for (const ShellCall& call : calls) EXPECT_FALSE(call.started);
    EXPECT_FALSE(std::filesystem::exists(outside.string() + ".ran"));
}

struct RegistryTest : ::testing::Test {
    std::string file = (suite::TestDir() / "user" / "registry.txt").string();
    void SetUp() override { setRegistryFile(file); }
    void TearDown() override { setRegistryFile(std::string()); }
};

TEST_F(RegistryTest, ValuesSurviveAReloadAndKeysMatchWithoutCase)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, L"Software\\Quillmere\\flankpane", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &key, &disposition),
              ERROR_SUCCESS);
    // Shows that the test begins with an empty store; a key left by another run would be reported
    // as opened instead.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    std::wstring menu = L"D:\\规划\\menu.mnu";
    DWORD width = 240;
    // Sizes are in bytes and include the terminator: 14 characters and the NUL give 15 *
    // sizeof(wchar_t).
    EXPECT_EQ(RegSetValueEx(key, L"MenuFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(menu.c_str()),
                            static_cast<DWORD>((menu.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, L"Width", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&width), sizeof width),
              ERROR_SUCCESS);
    RegCloseKey(key);

    setRegistryFile(file);  // forget the memory, read the file again
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"SOFTWARE\\quillmere\\FlankPane", 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t text[8];
    // The size goes in as the buffer's capacity and comes back as the bytes needed. Here 8 cells
    // are offered for 15, so the query fails but still tells the caller how much to allocate.
    DWORD type = 0, size = sizeof text;
    EXPECT_EQ(RegQueryValueEx(key, L"menufile", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, (menu.size() + 1) * sizeof(wchar_t));
    std::vector<wchar_t> big(size / sizeof(wchar_t));
    EXPECT_EQ(RegQueryValueEx(key, L"MenuFile", nullptr, &type, reinterpret_cast<BYTE*>(big.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(big.data()), menu);
    DWORD read = 0;
    // The previous query left the string's byte count here, so the capacity must be set again for
    // the DWORD.
    size = sizeof read;
    EXPECT_EQ(RegQueryValueEx(key, L"Width", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(read, 240u);
    EXPECT_EQ(RegDeleteValue(key, L"Width"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, L"Width", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // Keys are removed from the leaf upwards: the parent is refused while flankpane exists, and
    // the refusal must leave flankpane in place for the next call.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Quillmere"), ERROR_ACCESS_DENIED);  // has a sub-key
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, L"Software\\Quillmere\\flankpane"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\Quillmere\\flankpane", 0, KEY_READ, &key),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ADamagedLineIsReportedAndSkipped)
{
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // A k line opens a key, and each v line gives type, name and data, the last two in hex. The
    // name zz is not hex, so that line is dropped; 41 is A and 02000000 is 2 in little-endian
    // order. SetUp has already named this file, so the test needs its contents to be read no
    // earlier than the first registry call.
    std::ofstream(file) << "k HKEY_CURRENT_USER\\Software\\X\nv 4 zz 01\nv 4 41 02000000\n";
    takeProblems();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\X", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD value = 0, size = sizeof value;
    EXPECT_EQ(RegQueryValueEx(key, L"A", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(value, 2u);
    RegCloseKey(key);
    auto problems = takeProblems();
    ASSERT_EQ(problems.size(), 1u);
    // Line numbers in reports count from 1, the k line included.
    EXPECT_NE(problems[0].find(L"registry.txt 第 2 行"), std::wstring::npos);
}

}  // namespace

TEST(WinTypes, FailureCodesAreNegative)
{
    // HRESULT is 32 bits as on the platform, so the failure bit is the sign.
    static_assert(sizeof(HRESULT) == 4, "HRESULT is 32 bits");
    // In a 64-bit type 0x80004005 would be a positive number, and a test for a value below zero
    // would miss the failure.
    EXPECT_TRUE(FAILED(REGDB_E_CLASSNOTREG));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_FALSE(SUCCEEDED(E_INVALIDARG));
    EXPECT_TRUE(SUCCEEDED(static_cast<HRESULT>(0)));
}
