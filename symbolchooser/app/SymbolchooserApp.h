#pragma once
// The application object of symbolchooser: the host talks to the module through acrxEntryPoint.
#include "ed/acrx.h"
#include "symbolchooser/SymbolchooserExport.h"
#include "sys/WinTypes.h"

class CSymbolchooser2004App {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};

extern "C" SYMBOLCHOOSER_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" SYMBOLCHOOSER_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
