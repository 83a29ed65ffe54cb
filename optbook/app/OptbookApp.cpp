#include "optbook/app/OptbookApp.h"

#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "optbook/app/OptbookCommands.h"
#include "optbook/module/OptbookModule.h"
#include "optbook/ui/FramePages.h"
#include "optbook/ui/OptbookResources.h"
#include "sys/Module.h"
#include "win/Resources.h"

static COptbook2004App theApp;

COptbook2004App::COptbook2004App() : m_unlocked(true), m_mdiAware(true) {}

AcRx::AppRetCode COptbook2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode COptbook2004App::On_kInitAppMsg(void* pkt)
{
    if (m_unlocked) acrxUnlockApplication(pkt);
    if (m_mdiAware) acrxRegisterAppMDIAware(pkt);
    for (const OptbookCommand& command : kOptbookCommands)
        acedRegCmds->addCommand(OPTBOOK_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                optbookmodule::Instance());

    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(optbookmodule::Instance(), path, MAX_PATH);
    g_ModuleFolder = path;
    if (g_ModuleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        return AcRx::kRetError;
    }
    const int cut = g_ModuleFolder.ReverseFind(_T('\\'));
    g_ModuleFolder = cut < 0 ? CString() : g_ModuleFolder.Left(cut);
    RegisterOptbookDialogs(optbookmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode COptbook2004App::On_kUnloadAppMsg(void*)
{
    for (const OptbookCommand& command : kOptbookCommands)
        acedRegCmds->removeCmd(OPTBOOK_COMMAND_GROUP, command.globalName);
    DestroyFramePages();
    ReleaseFramePreviews();
    win::UnregisterResources(optbookmodule::Instance());
    return AcRx::kRetOK;
}

// The host maps the module, hands it its instance handle, then sends the application messages.
BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) optbookmodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { return theApp.dispatch(msg, pkt); }
