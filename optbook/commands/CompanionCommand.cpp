// Starts the companion program named by "SoftName" of [System] in Sys\StartConfig.ini, installed below
// the installation root, with the parameter "s". The name comes from a file users edit, so only a relative
// path that stays below the root is started, and the host starts it without a shell.
#include "optbook/module/OptbookModule.h"
#include "optbook/commands/Commands.h"
#include "ed/acedads.h"
#include "sys/Profile.h"
#include "sys/Shell.h"

namespace {

// A relative path without ".." parts (blank-free pieces between back or forward slashes).
bool StaysBelowRoot(const CString& name)
{
    if (name.IsEmpty() || name[0] == _T('\\') || name[0] == _T('/') || name.Find(_T(':')) >= 0) return false;
    CString rest = name;
    rest.Replace(_T('/'), _T('\\'));
    for (int start = 0; start <= rest.GetLength();) {
        int end = rest.Find(_T('\\'), start);
        if (end < 0) end = rest.GetLength();
        CString part = rest.Mid(start, end - start);
        part.Trim();
        if (part == _T("..")) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

void cmdRunCompanionProgram()
{
    CString root;
    GetModuleRoot(root);
    const CString settings = root + _T("Sys\\StartConfig.ini");
    ACHAR value[256] = {0};
    GetPrivateProfileString(_T("System"), _T("SoftName"), _T(""), value, 256, settings);
    CString name = value;
    name.Trim();
    if (name.IsEmpty()) {
        acutPrintf(_T("\n%s 中没有辅助程序的名称 (SoftName)"), static_cast<LPCTSTR>(settings));
        return;
    }
    if (!StaysBelowRoot(name)) {
        acutPrintf(_T("\n辅助程序 %s 不在安装目录下, 未启动"), static_cast<LPCTSTR>(name));
        return;
    }
    const CString program = root + name + _T(".exe");
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecute(nullptr, nullptr, program, _T("s"), nullptr, SW_SHOWNORMAL));
    if (result <= 32) acutPrintf(_T("\n不能启动辅助程序 %s"), static_cast<LPCTSTR>(program));
}
