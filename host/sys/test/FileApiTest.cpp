/*
 * Exercises path mapping, folder listing, file operations and opening for writing against real
 * files in the test's own folder. Files are made and read back with the standard library on native
 * paths, while the calls under test get the Windows form of the same paths, so each check compares
 * both views of one file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/FileApi.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "testsupport/SuiteTest.h"

using namespace hostsys;

namespace {

std::wstring win(const std::filesystem::path& p) { return windowsPath(p.string()); }

// Makes the parent folders too, and replaces the text of a file that is already there, which lets
// a test reset it.
void touch(const std::filesystem::path& p, const std::string& text = "x")
{
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(WinPath, MapsSeparatorsAndResolvesLetterCasePerComponent)
{
    auto dir = suite::TestDir();
    touch(dir / "Sys" / "Customer" / "地块" / "config.xml");
    touch(dir / "Sys" / "StartConfig.ini");
    std::string base = dir.string();
    // Covers doubled, mixed and trailing separators, and names in the wrong case. In the case of
    // the missing folder, "SYS" still resolves to "Sys"; only from "New" on is the written form
    // kept.
    struct Case {
        std::wstring written;
        std::string expected;
    } cases[] = {
        {win(dir) + L"\\Sys\\Customer\\地块\\config.xml", base + "/Sys/Customer/地块/config.xml"},
        {win(dir) + L"\\\\sys\\customer\\\\地块\\CONFIG.XML", base + "/Sys/Customer/地块/config.xml"},
        {win(dir) + L"/Sys\\startconfig.ini", base + "/Sys/StartConfig.ini"},
        // A missing component is kept as written, and so is everything below it.
        {win(dir) + L"\\SYS\\New\\File.ini", base + "/Sys/New/File.ini"},
        {win(dir) + L"\\Sys\\Customer\\", base + "/Sys/Customer"},
    };
    for (const Case& c : cases) EXPECT_EQ(mapPath(c.written), c.expected) << toUtf8(c.written);
}

TEST(FileApi, ListsDotEntriesFirstThenByNameAndMatchesMasks)
{
    auto dir = suite::TestDir();
    for (const char* name : {"b.DWG", "a.dwg", "C.txt", "noext"}) touch(dir / name);
    std::filesystem::create_directories(dir / "Sub");
    auto list = [&](const std::wstring& mask) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATA data;
        HANDLE h = FindFirstFile((win(dir) + L"\\" + mask).c_str(), &data);
        // No search was opened, so there is nothing to close.
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            names.push_back(data.cFileName);
            if (names.back() == L"Sub") {
                EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
            }
        } while (FindNextFile(h, &data));
        // Read before FindClose, since a later call may set the last error anew.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
        FindClose(h);
        return names;
    };
    // The order ignores case: by character code "C.txt" would come before "a.dwg". The mask "*.*"
    // also matches names without a dot, such as "noext" and "Sub".
    EXPECT_EQ(list(L"*.*"), (std::vector<std::wstring>{L".", L"..", L"a.dwg", L"b.DWG", L"C.txt", L"noext", L"Sub"}));
    EXPECT_EQ(list(L"*.dwg"), (std::vector<std::wstring>{L"a.dwg", L"b.DWG"}));
    EXPECT_EQ(list(L"?.TXT"), (std::vector<std::wstring>{L"C.txt"}));
    EXPECT_TRUE(list(L"*.xls").empty());
    WIN32_FIND_DATA data;
    // A missing folder is a different error from a folder in which nothing matches.
    EXPECT_EQ(FindFirstFile((win(dir) + L"\\missing\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// The steps build on one another: the folder made first holds the files, and it can be removed
// only after both are deleted.
TEST(FileApi, FoldersFilesAndAttributesFollowThePlatformsRules)
{
    auto dir = suite::TestDir();
    std::wstring root = win(dir);
    EXPECT_TRUE(CreateDirectory((root + L"\\新建").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory((root + L"\\新建").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // Only one level is created at a time; the parent "a" does not exist.
    EXPECT_FALSE(CreateDirectory((root + L"\\a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    touch(dir / "新建" / "mb.xls", "template");
    EXPECT_FALSE(RemoveDirectory((root + L"\\新建").c_str()));
    std::wstring copy = root + L"\\新建\\copy.xls";
    // The source is named in the wrong case on purpose and must still be found. The last argument,
    // when TRUE, refuses to overwrite.
    EXPECT_TRUE(CopyFile((root + L"\\新建\\MB.xls").c_str(), copy.c_str(), FALSE));
    EXPECT_FALSE(CopyFile((root + L"\\新建\\mb.xls").c_str(), copy.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_FALSE(CopyFile((root + L"\\missing.xls").c_str(), copy.c_str(), FALSE));
    std::ifstream in(dir / "新建" / "copy.xls");
    std::string text;
    in >> text;
    // The refused copies above must have left the earlier copy intact.
    EXPECT_EQ(text, "template");

    EXPECT_TRUE(SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(GetFileAttributes(copy.c_str()) & FILE_ATTRIBUTE_READONLY);
    // A read-only file can be neither deleted nor overwritten, so the attribute has to be cleared
    // before the deletion below succeeds.
    EXPECT_FALSE(DeleteFile(copy.c_str()));
    EXPECT_FALSE(CopyFile((root + L"\\新建\\mb.xls").c_str(), copy.c_str(), FALSE));
    EXPECT_TRUE(SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFile(copy.c_str()));
    EXPECT_EQ(GetFileAttributes(copy.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(GetFileAttributes((root + L"\\新建").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(DeleteFile((root + L"\\新建\\mb.xls").c_str()));
    EXPECT_TRUE(RemoveDirectory((root + L"\\新建").c_str()));
    EXPECT_FALSE(PathFileExists((root + L"\\新建").c_str()));
}

}  // namespace

std::string contents(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FileApi, AFileOpenedToBeWrittenIsReplacedWholeWhenClosed)
{
    auto dir = suite::TestDir();
    const auto file = dir / "设置.txt";
    struct Case {
        const wchar_t* mode;
        const char *before, *written, *after;
    };
    // "a" adds to the old text, "r+" overwrites from the start and keeps the rest ("N" over "old
    // line" gives "Nld line"), and "wt" with nothing written still empties the file.
    const Case cases[] = {{L"w", "old line", "new", "new"},
                          {L"wt", "old line", "", ""},
                          {L"a", "old line", "more", "old linemore"},
                          {L"r+", "old line", "N", "Nld line"}};
    for (const Case& c : cases) {
        touch(file, c.before);
        const std::string before = contents(file);
        FILE* f = _tfopen(win(file).c_str(), c.mode);
        ASSERT_NE(f, nullptr) << toUtf8(c.mode);
        std::fputs(c.written, f);
        // Flushed so that the next check proves more than stdio buffering: even data handed on by
        // the stream must not show in the target yet.
        std::fflush(f);
        EXPECT_EQ(contents(file), before) << "the old file stays whole until the close: " << toUtf8(c.mode);
        EXPECT_EQ(std::fclose(f), 0);
        EXPECT_EQ(contents(file), c.after) << toUtf8(c.mode);
    }
    // Reading back what was written, as a file stream does.
    FILE* f = _tfopen(win(file).c_str(), L"w+");
    std::fputs("abc", f);
    // A stream opened for update needs a repositioning call between writing and reading.
    std::rewind(f);
    char text[8] = {};
    ASSERT_NE(std::fgets(text, sizeof text, f), nullptr);
    EXPECT_STREQ(text, "abc");
    std::fclose(f);

    EXPECT_EQ(_tfopen(win(dir / "无" / "x.txt").c_str(), L"w"), nullptr) << "a folder that does not exist";
    EXPECT_EQ(_tfopen(win(dir / "无.txt").c_str(), L"r+"), nullptr) << "r+ of a missing file";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Root may write despite the permission bits, so the refusal is expected only when the system
    // itself denies writing.
    if (::access(file.c_str(), W_OK) != 0) EXPECT_EQ(_tfopen(win(file).c_str(), L"a"), nullptr) << "read-only";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}
