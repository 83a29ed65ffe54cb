// tool's load and unload: the command table, the service, the six annotation classes and the window-message
// filter, in this order; unload takes them away in the same order.
#include "tool/app/ToolApp.h"
#include "tool/module/ToolModule.h"

#include "tool/app/ToolClasses.h"
#include "tool/app/ToolCommands.h"
#include "db/AcRxDictionary.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "sys/Module.h"
#include "tool/ui/TcmjDlg.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

#define TOOL_SERVICE_NAME L"DIMENSION_DBXSERVICE"

namespace {

// The module's window-message filter lets every message through.
BOOL FilterWinMsg(MSG*) { return FALSE; }

AcRx::AppRetCode OnLoad(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    RegisterToolCommands(toolmodule::Instance());
    RegisterToolResources(toolmodule::Instance());
    acrxRegisterService(TOOL_SERVICE_NAME);
    RegisterAnnotationClasses();
    acedRegisterFilterWinMsg(FilterWinMsg);
    return AcRx::kRetOK;
}

AcRx::AppRetCode OnUnload()
{
    RemoveToolCommands();
    delete acrxServiceDictionary->remove(TOOL_SERVICE_NAME);
    UnregisterAnnotationClasses();
    acedRemoveFilterWinMsg(FilterWinMsg);
    DestroyAreaDialog();
    win::UnregisterResources(toolmodule::Instance());
    return AcRx::kRetOK;
}

}  // namespace

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) toolmodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return OnLoad(pkt);
        case AcRx::kUnloadAppMsg: return OnUnload();
        default: return AcRx::kRetOK;
    }
}
