#pragma once
// The shell's "open": every call is recorded. A program (a file ending in ".exe", the platform's
// executable) below the installation root is started directly, without a shell, with the parameters split
// at blanks; on this system its file carries no ".exe", so the name without it is started. Anything else
// (documents, help files, programs outside the root) is only recorded.
#include <string>
#include <vector>

#include "sys/WinTypes.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOW 5
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// Result above 32 on success, as the platform's.
HINSTANCE ShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
// The narrow form takes UTF-8 text.
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);

namespace hostsys {

struct ShellCall {
    std::wstring verb, file, parameters, directory;
    int show = 0;
    bool started = false;  // a program was started
    int result = 0;        // what the call returned
};

std::vector<ShellCall> shellCalls();
void clearShellCalls();
// Tests that must not start anything switch starting off; calls are still recorded.
void setShellStartsPrograms(bool start);

}  // namespace hostsys
