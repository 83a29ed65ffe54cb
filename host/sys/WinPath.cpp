/*
 * Translates between backslash paths and native UTF-8 paths, fitting letter case to what is on
 * disk. mapPath splits the path and walks it from the left, testing a component with exists and
 * falling back to findNoCase, which scans the folder with sameNameNoCase. Nothing is cached, so a
 * result reflects the disk at the time of the call, while windowsPath converts text only.
 */
#include "sys/WinPath.h"

#include <algorithm>
#include <cwctype>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

#include "sys/Utf8.h"

namespace hostsys {
namespace {

bool exists(const std::string& path)
{
    // lstat looks at the entry itself, so a link whose target is gone still counts as existing.
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case, first in name order.
bool findNoCase(const std::string& folder, const std::string& name, std::string& found)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    std::wstring wanted = fromUtf8(name);
    std::vector<std::string> matches;
    while (dirent* entry = ::readdir(dir)) {
        std::string candidate = entry->d_name;
        if (sameNameNoCase(fromUtf8(candidate), wanted)) matches.push_back(candidate);
    }
    ::closedir(dir);
    if (matches.empty()) return false;
    // readdir gives entries in no set order; taking the smallest by byte value makes the choice
    // repeatable, "SYS" before "Sys".
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

}  // namespace

bool sameNameNoCase(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && std::towupper(a[i]) != std::towupper(b[i])) return false;
    return true;
}

std::string mapPath(std::wstring_view windowsPath)
{
    std::string path = toUtf8(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> components;
    size_t start = 0;
    // For "a//b/" the empty spans at 2 and 5 add nothing, leaving "a" and "b", so a trailing
    // separator is dropped as well.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) components.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    std::string result = absolute ? "/" : "";
    bool resolving = true;  // once a component is missing, nothing below it can exist
    for (size_t i = 0; i < components.size(); ++i) {
        std::string name = components[i];
        std::string candidate = result + name;
        // The exact spelling is tried first, so it wins over names that differ only in case and
        // saves a folder scan.
        if (resolving && name != "." && name != ".." && !exists(candidate)) {
            std::string found;
            if (findNoCase(result, name, found))
                candidate = result + found;
            else
                resolving = false;
        }
        result = candidate;
        if (i + 1 < components.size()) result += '/';
    }
    if (result.empty() && !path.empty()) result = ".";
    return result;
}

std::wstring windowsPath(std::string_view nativePath)
{
    std::wstring path = fromUtf8(nativePath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

}  // namespace hostsys
