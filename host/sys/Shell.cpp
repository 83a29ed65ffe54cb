/*
 * Answers "open" requests by checking the file, starting a program if the rules allow it, and
 * logging the call with its outcome. ShellExecute does the work, and ShellExecuteA only converts
 * its text and forwards. The log and the switch for starting programs share one mutex, which is
 * held briefly before and after the work but not while a program is being started.
 */
#include "sys/Shell.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "sys/Module.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/hostonly/FileIo.h"

extern char** environ;

namespace {

struct ShellLog {
    std::mutex lock;
    std::vector<hostsys::ShellCall> calls;
    bool start = true;
};

ShellLog& shellLog()
{
    static ShellLog instance;
    return instance;
}

// The platform's call returns a small integer dressed as a handle; the value is not a pointer and
// must not be dereferenced.
HINSTANCE result(int code) { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(code)); }

bool endsWithNoCase(const std::wstring& s, const std::wstring& tail)
{
    return s.size() >= tail.size() && hostsys::sameNameNoCase(s.substr(s.size() - tail.size()), tail);
}

// Resolves links and ".." to an absolute path. The result is empty when the path does not exist,
// which inside then rejects.
std::string realPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

// Both paths must come from realPath, as this compares plain text. The check for '/' keeps a
// sibling out: with root "/opt/app", "/opt/app/x" is inside but "/opt/app2/x" is not, and neither
// is the root itself.
bool inside(const std::string& path, const std::string& root)
{
    return !root.empty() && path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path[root.size()] == '/';
}

// Starts the program without a shell and reaps it in the background; 0 or the shell's error code.
int start(const std::string& program, const std::wstring& parameters, const std::wstring& directory)
{
    std::vector<std::string> args{program};
    std::string params = hostsys::toUtf8(parameters);
    size_t at = 0;
    while (at < params.size()) {
        size_t end = params.find(' ', at);
        if (end == std::string::npos) end = params.size();
        // Runs of blanks give no empty arguments. Quotes have no special meaning, so a quoted text
        // containing a blank is still split.
        if (end > at) args.push_back(params.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv;
    // These pointers refer to the strings in args, so args must not change until posix_spawn has
    // returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string folder = directory.empty() ? std::string() : hostsys::mapPath(directory);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
    // Without this glibc extension the directory is ignored and the program starts in the current
    // one.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
#endif
    pid_t pid = 0;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return rc == ENOENT ? SE_ERR_FNF : SE_ERR_ACCESSDENIED;
    // Waiting for the child keeps it from staying a zombie after it exits. The thread may outlive
    // this function, so it holds its own copy of pid.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show)
{
    hostsys::ShellCall call;
    call.verb = verb ? verb : L"";
    call.file = file ? file : L"";
    call.parameters = parameters ? parameters : L"";
    call.directory = directory ? directory : L"";
    call.show = show;
    ShellLog& log = shellLog();
    bool mayStart;
    {
        std::lock_guard<std::mutex> guard(log.lock);
        // Copied under the lock; a later change of the switch does not affect a call already past
        // this point.
        mayStart = log.start;
    }
    bool opening = call.verb.empty() || hostsys::sameNameNoCase(call.verb, L"open");
    std::string native = hostsys::mapPath(call.file);
    int code;
    if (call.file.empty() || ::access(native.c_str(), F_OK) != 0) {
        code = SE_ERR_FNF;
        if (endsWithNoCase(call.file, L".exe")) {
            // For "tool.exe" this looks for "tool" and continues with that path if it exists.
            std::string bare = hostsys::mapPath(call.file.substr(0, call.file.size() - 4));
            if (hostsys::fileExists(bare)) {
                native = bare;
                code = 0;
            }
        }
    } else {
        code = 0;
    }
    if (code == 0) {
        code = 42;  // recorded and taken as opened
        // Other verbs, other file types and calls made with starting switched off skip this block
        // and return 42, without the checks on root and execute permission.
        if (opening && endsWithNoCase(call.file, L".exe") && mayStart) {
            std::string program = realPath(native);
            std::string root = realPath(hostsys::installRoot());
            if (!inside(program, root) || ::access(program.c_str(), X_OK) != 0) {
                code = SE_ERR_ACCESSDENIED;
            } else {
                int rc = start(program, call.parameters, call.directory);
                code = rc == 0 ? 42 : rc;
                call.started = rc == 0;
            }
        }
    }
    call.result = code;
    {
        std::lock_guard<std::mutex> guard(log.lock);
        log.calls.push_back(call);
    }
    return result(code);
}

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show)
{
    // Null stays null. Each argument needs its own string, because the returned pointer refers
    // into it until ShellExecute returns.
    auto wide = [](LPCSTR s, std::wstring& out) -> LPCWSTR {
        if (!s) return nullptr;
        out = hostsys::fromUtf8(s);
        return out.c_str();
    };
    std::wstring v, f, p, d;
    return ShellExecute(owner, wide(verb, v), wide(file, f), wide(parameters, p), wide(directory, d), show);
}

namespace hostsys {

// Returns a copy, so the caller can read it without the lock while other threads add calls.
std::vector<ShellCall> shellCalls()
{
    ShellLog& log = shellLog();
    std::lock_guard<std::mutex> guard(log.lock);
    return log.calls;
}

void clearShellCalls()
{
    ShellLog& log = shellLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.calls.clear();
}

void setShellStartsPrograms(bool start)
{
    ShellLog& log = shellLog();
    std::lock_guard<std::mutex> guard(log.lock);
    log.start = start;
}

}  // namespace hostsys
