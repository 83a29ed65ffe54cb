// tool's load and unload: the service and the six annotation classes; the command table is registered before
// them and removed first at unload, the window-message filter follows them.
#include "app/ToolApp.h"

#include "db/AcRxDictionary.h"
#include "ed/acedads.h"
#include "entities/AsdkDczEntity.h"
#include "entities/AsdkModusDimEntity.h"
#include "entities/AsdkTmDimEntity.h"
#include "entities/AsdkYcDimEntity.h"
#include "entities/VODimension.h"
#include "entities/VOText.h"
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

template <class T>
void DeleteClass()
{
    if (AcRxClass* pClass = T::desc()) deleteAcRxClass(pClass);
    T::gpDesc = nullptr;
}

AcRx::AppRetCode OnLoad(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    acrxRegisterService(TOOL_SERVICE_NAME);
    VODimension::rxInit();
    VOText::rxInit();
    AsdkModusDimEntity::rxInit();
    AsdkYcDimEntity::rxInit();
    AsdkTmDimEntity::rxInit();
    AsdkDczEntity::rxInit();
    acrxBuildClassHierarchy();
    return AcRx::kRetOK;
}

AcRx::AppRetCode OnUnload()
{
    delete acrxServiceDictionary->remove(TOOL_SERVICE_NAME);
    DeleteClass<VODimension>();
    DeleteClass<VOText>();
    DeleteClass<AsdkModusDimEntity>();
    DeleteClass<AsdkYcDimEntity>();
    DeleteClass<AsdkTmDimEntity>();
    DeleteClass<AsdkDczEntity>();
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
