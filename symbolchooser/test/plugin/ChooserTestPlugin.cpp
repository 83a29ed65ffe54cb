// A plug-in bound to symbolchooser by name, as streetnet, green and ductnet are: K37_TSLTPATH asks for a
// branch of the installed block library and a drawing below it to preselect ("-" for none), opens the
// library chooser and prints what it answers.
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/Module.h"

namespace {

HINSTANCE g_instance = nullptr;

void CmdChoose()
{
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(g_instance, path, MAX_PATH);
    CString folder = path;
    CString root = folder.Left(folder.ReverseFind(_T('\\')));
    root = root.Left(root.ReverseFind(_T('\\')) + 1);
    ACHAR caption[256] = {0}, preselect[256] = {0};
    if (acedGetString(0, _T("\n分支:"), caption) != RTNORM || acedGetString(0, _T("\n图库:"), preselect) != RTNORM)
        return;
    const CString branch = root + _T("Sys\\Customer\\图库中心\\图块库\\") + caption;
    CString drawing = _T("unchanged"), block = _T("unchanged");
    CString tail = preselect;
    int rc =
        GetSltRcdNameAndPath(caption, branch, tail == _T("-") ? CString() : branch + _T("\\") + tail, drawing, block);
    CString below = drawing;
    below.Replace(root, _T("<root>"));
    acutPrintf(_T("\nCHOSEN %d %s %s"), rc, below.GetString(), block.GetString());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
    return TRUE;
}

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    if (msg == AcRx::kInitAppMsg) {
        acrxUnlockApplication(pkt);
        acedRegCmds->addCommand(_T("SYMBOLCHOOSERTEST"), _T("K37_TSLTPATH"), _T("K37_TSLTPATH"), ACRX_CMD_MODAL,
                                CmdChoose, nullptr, -1, g_instance);
    } else if (msg == AcRx::kUnloadAppMsg) {
        acedRegCmds->removeGroup(_T("SYMBOLCHOOSERTEST"));
    }
    return AcRx::kRetOK;
}
