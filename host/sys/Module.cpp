/*
 * Keeps a table from module handle to native path and answers GetModuleFileName from it,
 * converting to Windows form on the way out. The same locked singleton also holds the installation
 * root given by setInstallRoot; installRoot prefers it over the environment and over the location
 * of the library this code was loaded from.
 */
#include "sys/Module.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <unistd.h>

#include "sys/Utf8.h"
#include "sys/WinPath.h"

namespace {

struct ModuleTable {
    std::mutex lock;
    std::map<HINSTANCE, std::wstring> paths;
    std::string root;
};

ModuleTable& table()
{
    static ModuleTable instance;
    return instance;
}

std::wstring programPath()
{
    char buffer[4096];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminator, so the string is built from the returned length.
    return n > 0 ? hostsys::fromUtf8(std::string(buffer, static_cast<size_t>(n))) : std::wstring();
}

std::string parentOf(const std::string& path)
{
    size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? std::string() : cut == 0 ? std::string("/") : path.substr(0, cut);
}

}  // namespace

void hostRegisterModule(HINSTANCE module, const std::wstring& nativePath)
{
    ModuleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.paths[module] = nativePath;
}

void hostUnregisterModule(HINSTANCE module)
{
    ModuleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.paths.erase(module);
}

DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size)
{
    std::wstring path;
    if (!module) {
        path = programPath();
    } else {
        ModuleTable& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.paths.find(module);
        if (it == t.paths.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = it->second;
    }
    path = hostsys::windowsPath(hostsys::toUtf8(path));
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // Equal lengths count as cut because the terminator needs a place: a path of 5 characters with
    // size 5 copies 4 and returns 5.
    if (path.size() >= size) {
        std::copy_n(path.begin(), size - 1, fileName);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(path.begin(), path.end(), fileName);
    fileName[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

namespace hostsys {

std::string installRoot()
{
    ModuleTable& t = table();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        if (!t.root.empty()) return t.root;
    }
    // Neither this value nor the one below is stored, so a change of the variable shows on the
    // next call.
    if (const char* env = std::getenv("SUITE_ROOT"); env && *env) return env;
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(&installRoot), &info) && info.dli_fname) {
        char resolved[4096];
        // Two steps up from the file: /opt/suite/bin/libhost.so gives /opt/suite.
        if (::realpath(info.dli_fname, resolved)) return parentOf(parentOf(resolved));
    }
    return std::string();
}

void setInstallRoot(const std::string& nativePath)
{
    ModuleTable& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    // An empty path removes the setting, and installRoot searches again.
    t.root = nativePath;
    while (t.root.size() > 1 && t.root.back() == '/') t.root.pop_back();
}

}  // namespace hostsys
