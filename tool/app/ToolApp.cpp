// tool's load and unload: the service and the six annotation classes; the command table is registered before
// them and removed first at unload, the window-message filter follows them.
#include "app/ToolApp.h"

#include "app/ToolClasses.h"
#include "db/AcRxDictionary.h"
#include "ed/acedads.h"
#include "sys/Module.h"

#define TOOL_SERVICE_NAME L"DIMENSION_DBXSERVICE"

namespace toolmodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

}  // namespace toolmodule

namespace {

AcRx::AppRetCode OnLoad(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    acrxRegisterService(TOOL_SERVICE_NAME);
    RegisterAnnotationClasses();
    return AcRx::kRetOK;
}

AcRx::AppRetCode OnUnload()
{
    delete acrxServiceDictionary->remove(TOOL_SERVICE_NAME);
    UnregisterAnnotationClasses();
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
