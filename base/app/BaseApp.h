#pragma once
// The application object of base and its load and unload work. The host talks to the module through
// acrxEntryPoint, which hands every message to the one static CBase2004App.
#include "base/BaseExport.h"
#include "ed/acrx.h"
#include "sys/WinTypes.h"

class CBase2004App {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};

// The module's own load-time and unload-time work.
void initBaseApplication();
void termBaseApplication();

extern "C" BASE_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" BASE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
