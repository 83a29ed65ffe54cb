#pragma once
// The application object of optbook. The host talks to the module through acrxEntryPoint, which hands
// every message to the one static COptbook2004App.
#include "ed/acrx.h"
#include "optbook/OptbookExport.h"
#include "sys/WinTypes.h"

class COptbook2004App {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};

extern "C" OPTBOOK_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" OPTBOOK_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
