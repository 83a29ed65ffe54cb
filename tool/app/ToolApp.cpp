// tool's load and unload: the command table, the service, the six annotation classes and the window-message
// filter, in this order; unload takes them away in the same order.
#include "base/module/PluginEntry.h"
#include "db/AcRxDictionary.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "sys/Module.h"
#include "tool/app/ToolCommands.h"
#include "tool/entities/AnnotationClasses.h"
#include "tool/module/ToolModule.h"
#include "tool/ui/TcmjDlg.h"
#include "tool/ui/ToolResources.h"
#include "win/Resources.h"

#define TOOL_SERVICE_NAME L"DIMENSION_DBXSERVICE"

namespace {

// The module's window-message filter lets every message through.
BOOL FilterWinMsg(MSG*) { return FALSE; }

struct ToolApp {
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void*);
};

AcRx::AppRetCode ToolApp::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    RegisterToolCommands(toolmodule::Instance());
    RegisterToolResources(toolmodule::Instance());
    acrxRegisterService(TOOL_SERVICE_NAME);
    RegisterAnnotationClasses();
    acedRegisterFilterWinMsg(FilterWinMsg);
    return AcRx::kRetOK;
}

AcRx::AppRetCode ToolApp::On_kUnloadAppMsg(void*)
{
    RemoveToolCommands();
    delete acrxServiceDictionary->remove(TOOL_SERVICE_NAME);
    UnregisterAnnotationClasses();
    acedRemoveFilterWinMsg(FilterWinMsg);
    DestroyAreaDialog();
    win::UnregisterResources(toolmodule::Instance());
    return AcRx::kRetOK;
}

ToolApp theApp;

}  // namespace

PLUGIN_DLLMAIN(toolmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
