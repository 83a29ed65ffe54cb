#pragma once
// Module file names as the platform reports them, and the installation root. The plug-in loader registers
// each module it loads with the file it came from; GetModuleFileName then gives that path in Windows form
// (backslashes), so that module code cutting at the last backslash finds its folder and the root above it.
#include <string>

#include "sys/WinTypes.h"

// Registers a loaded module (the loader's handle) with its native file path; registering again replaces.
void hostRegisterModule(HINSTANCE module, const std::wstring& nativePath);
void hostUnregisterModule(HINSTANCE module);

// The module's path with backslashes; a null module gives the running program's path. The result is cut
// to size - 1 characters and terminated; the return value is the number of characters copied, or `size`
// with ERROR_INSUFFICIENT_BUFFER when the path was cut, or 0 for a module that is not loaded.
DWORD GetModuleFileName(HMODULE module, LPWSTR fileName, DWORD size);

namespace hostsys {

// The installation root (the folder holding bin/ and Sys/), native form without a trailing slash:
// set by the program or a test, else SUITE_ROOT, else the parent of the folder holding libhost.
std::string installRoot();
void setInstallRoot(const std::string& nativePath);

}  // namespace hostsys
