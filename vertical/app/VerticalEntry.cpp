// vertical's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the one application object.
#include "sys/Module.h"
#include "vertical/app/VerticalApp.h"
#include "vertical/module/VerticalModule.h"

static CVerttical2004App theApp;

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void*);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) verticalmodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { return theApp.dispatch(msg, pkt); }
