// A plug-in linked against drawinglib, as building, green and vertical are: K37_TDCPATH opens the pane at
// a path relative to the installation root, K37_TDCSHOW shows or hides it, K37_TDCSTATE prints whether it
// exists and the library block last handed to the block-replacement command.
#include "base/settings/DistOptbook.h"
#include "drawinglib/DrawinglibExport.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"

namespace {

void CmdPath()
{
    ACHAR path[512] = {0};
    if (acedGetString(1, _T("\n路径:"), path) != RTNORM) return;
    acutPrintf(_T("\nSETADCPATHNAME %d"), SetADCPathName(CString(path)));
}

void CmdShow()
{
    int show = 0;
    if (acedGetInt(_T("\n显示(0/1):"), &show) == RTNORM) ShowDockPane(show);
}

void CmdState()
{
    CString folder = g_Optbook.libraryFolder;
    const int at = folder.Find(_T("Sys\\Customer\\"));
    acutPrintf(_T("\nPANE %d [%s] [%s]"), IsDockPaneCreate(), g_Optbook.libraryItem.GetString(),
               at < 0 ? folder.GetString() : folder.Mid(at).GetString());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    if (msg == AcRx::kInitAppMsg) {
        acrxUnlockApplication(pkt);
        acedRegCmds->addCommand(_T("DRAWINGLIBTEST"), _T("K37_TDCPATH"), _T("K37_TDCPATH"), ACRX_CMD_MODAL, CmdPath);
        acedRegCmds->addCommand(_T("DRAWINGLIBTEST"), _T("K37_TDCSHOW"), _T("K37_TDCSHOW"), ACRX_CMD_MODAL, CmdShow);
        acedRegCmds->addCommand(_T("DRAWINGLIBTEST"), _T("K37_TDCSTATE"), _T("K37_TDCSTATE"), ACRX_CMD_MODAL, CmdState);
    } else if (msg == AcRx::kUnloadAppMsg) {
        acedRegCmds->removeGroup(_T("DRAWINGLIBTEST"));
    }
    return AcRx::kRetOK;
}
