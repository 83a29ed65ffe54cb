#pragma once
// The application object of optbook. The host talks to the module through acrxEntryPoint, which hands
// every message to the one static COptbook2004App.
#include "ed/acrx.h"
#include "optbook/OptbookExport.h"
#include "sys/WinTypes.h"

class COptbook2004App {
public:
    COptbook2004App();

    // The initialisation message goes to the load handler, the unload message to the unload handler;
    // every other message is answered with success.
    AcRx::AppRetCode dispatch(AcRx::AppMsgCode msg, void* pkt);

    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);

private:
    bool m_unlocked;  // the user may unload the module
    bool m_mdiAware;  // works with several open documents
};

extern "C" OPTBOOK_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" OPTBOOK_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
