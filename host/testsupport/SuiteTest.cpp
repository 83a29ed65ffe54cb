/*
 * Holds the state shared by a test executable: the registered end-of-test checks, the running
 * test's folder and a flag for failed checks. TestDir makes the folder on first use; when the test
 * ends, the listener runs the checks, removes the folder and forgets its path. A check's fault
 * sets the flag rather than gtest's own result, so main must ask EndOfTestChecksFailed for the
 * exit code. The rest finds the installation and source folders, copies Sys and runs shell lines.
 */
#include "testsupport/SuiteTest.h"

#include "db/hostonly/AcDbDiagnostics.h"
#include "sys/CString.h"
#include "sys/Utf8.h"
#include "win/hostonly/DialogScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

#include <sys/wait.h>
#include <unistd.h>

namespace suite {
namespace {

std::map<std::string, EndOfTestCheck>& checks()
{
    // A static inside the function exists from its first use, so a check can be registered even
    // during static initialisation.
    static std::map<std::string, EndOfTestCheck> all;
    return all;
}

std::filesystem::path& currentDir()
{
    static std::filesystem::path dir;
    return dir;
}

bool& failed()
{
    static bool any = false;
    return any;
}

std::filesystem::path envPath(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset and gives the fallback.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path(fallback);
}

}  // namespace

std::filesystem::path TestDir()
{
    std::filesystem::path& dir = currentDir();
    if (dir.empty()) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Outside a running test there is no test info, and the folder is named after "suite".
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "suite";
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps test processes running at once apart; a folder left under the same
        // name is emptied first.
        dir = std::filesystem::temp_directory_path() / ("suite-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    return dir;
}

std::string Utf8(const std::wstring& text) { return hostsys::toUtf8(text); }
std::string Utf8(const wchar_t* text) { return text ? hostsys::toUtf8(text) : std::string("(null)"); }

std::filesystem::path InstallRoot() { return envPath("SUITE_ROOT", SUITE_DEFAULT_ROOT); }
std::filesystem::path SourceDir() { return envPath("SUITE_SOURCE", SUITE_DEFAULT_SOURCE); }

void CopyInstalledSys(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    const fs::path from = InstallRoot() / "Sys";
    fs::create_directories(target);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path to = target / fs::relative(it->path(), from);
        std::error_code error;
        if (it->is_directory(error)) {
            fs::create_directories(to);
            continue;
        }
        // A failed copy is forgiven only when the source no longer exists; otherwise the error is
        // thrown with both paths.
        if (fs::copy_file(it->path(), to, fs::copy_options::overwrite_existing, error) || !fs::exists(it->path()))
            continue;
        throw fs::filesystem_error("cannot copy", it->path(), to, error);
    }
}

// A second check under the same name replaces the first.
void RegisterEndOfTestCheck(const std::string& name, EndOfTestCheck check) { checks()[name] = std::move(check); }

// Runs the registered checks after each test and removes the test's folder.
class EndOfTestListener : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        for (auto& [name, check] : checks()) {
            // The remaining checks run even after one reports, so a fault that its check clears
            // does not pass to the next test.
            std::string problem = check();
            if (!problem.empty()) {
                std::fprintf(stderr, "[  FAILED  ] %s.%s left a fault: %s: %s\n", info.test_suite_name(), info.name(),
                             name.c_str(), problem.c_str());
                failed() = true;
            }
        }
        std::filesystem::path& dir = currentDir();
        if (!dir.empty()) {
            std::error_code ec;
            // The error code form does not throw, so a folder that cannot be removed does not stop
            // the run.
            std::filesystem::remove_all(dir, ec);
            dir.clear();
        }
    }
};

bool EndOfTestChecksFailed() { return failed(); }

static std::string joined(const std::vector<std::wstring>& lines)
{
    std::string text;
    for (const std::wstring& line : lines) text += (text.empty() ? "" : "; ") + hostsys::toUtf8(line);
    return text;
}

// To be called before RUN_ALL_TESTS. gtest takes ownership of the appended listener and deletes
// it.
void InstallListener()
{
    // Every test fails that leaves a drawing object open or used an object against its open mode.
    RegisterEndOfTestCheck("objects left open", [] { return joined(acdbOpenObjectReport()); });
    RegisterEndOfTestCheck("open-mode assertions", [] {
        // Read before the clearing, which keeps these failures from being reported again after the
        // next test.
        std::string report = joined(acdbAssertionFailures());
        acdbClearAssertionFailures();
        return report;
    });
    // And every test that leaves a fault of the window model: a wait that can never end, a cut-off queue, a
    // scripted action refused.
    RegisterEndOfTestCheck("window-model faults", [] { return joined(win::TakeFaults()); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndOfTestListener);
}

std::string RunShell(const std::string& commandLine, int& status)
{
    std::string out;
    // Stays -1 when popen fails; a shell ended by a signal gives -1 too, while "exit 3" gives 3.
    status = -1;
    FILE* p = popen(commandLine.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = pclose(p);
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

}  // namespace suite

void PrintTo(const CString& text, std::ostream* os)
{
    *os << '"' << suite::Utf8(std::wstring(text.GetString())) << '"';
}
