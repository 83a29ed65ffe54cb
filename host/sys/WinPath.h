#pragma once
// Windows paths as module code builds them ("Sys\Customer\地块\config.xml", sometimes with doubled
// separators, letter case as the author remembered it) mapped onto this file system.
#include <string>
#include <string_view>

namespace hostsys {

// Backslashes become slashes, runs of separators collapse to one, and each component that does not
// exist as written is looked up case-insensitively in its folder (the first match in name order wins).
// A component that matches nothing is kept as written, so the result names the file to create.
// The result is a native (UTF-8) path.
std::string mapPath(std::wstring_view windowsPath);
// The Windows form of a native path: slashes become backslashes.
std::wstring windowsPath(std::string_view nativePath);

// Case-insensitive comparison of two names, character by character (what the platform's file system
// does for names).
bool sameNameNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace hostsys
