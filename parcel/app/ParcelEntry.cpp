// parcel's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the load and unload steps.
#include "parcel/app/ParcelApp.h"
#include "parcel/module/ParcelModule.h"
#include "sys/Module.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void*);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) parcelmodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return OnParcelLoad(pkt);
        case AcRx::kUnloadAppMsg: return OnParcelUnload();
        default: return AcRx::kRetOK;
    }
}
