#pragma once
// Test support shared by every test executable of the suite.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

class CString;

namespace suite {

// Wide text as UTF-8 for failure messages: `<< suite::Utf8(error)` prints the error's text itself.
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text);

// A fresh folder for the running test, removed when the test ends.
std::filesystem::path TestDir();

// Installation root of the build (<build>/root), from SUITE_ROOT.
std::filesystem::path InstallRoot();

// Copies the installation's Sys folder to the target (made when missing) for a test that writes below it.
// Other tests may write the installed files while this one copies: a file that is gone by the time it is
// copied (a writer's temporary file renamed over its target) is skipped; any other failure throws.
void CopyInstalledSys(const std::filesystem::path& target);

// Source tree (for fixtures kept in the repository), from SUITE_SOURCE.
std::filesystem::path SourceDir();

// Runs a shell command line as written (redirections included): what it printed on standard output, and
// its exit status in status (-1 when it did not exit).
std::string RunShell(const std::string& commandLine, int& status);

// What a shell line starts with to hold the program it runs to the given memory: its address space, or under
// the sanitizers (whose shadow memory takes terabytes of address space) its resident memory.
inline std::string MemoryLimit(int megabytes)
{
#if defined(__SANITIZE_ADDRESS__)
    return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=" + std::to_string(megabytes) + " ";
#else
    return "ulimit -v " + std::to_string(megabytes * 1000) + " && ";
#endif
}

// A check run after every test; a non-empty answer fails that test with the text.
using EndOfTestCheck = std::function<std::string()>;
void RegisterEndOfTestCheck(const std::string& name, EndOfTestCheck check);

}  // namespace suite

// gtest prints a CString in assertions as its UTF-8 text in quotes.
void PrintTo(const CString& text, std::ostream* os);
