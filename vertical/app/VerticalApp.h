#pragma once
// The application object of vertical. The host talks to the module through acrxEntryPoint, which hands
// every message to the one static CVerttical2004App.
#include "ed/acrx.h"

class CVerttical2004App {
public:
    // The initialisation message goes to the load handler, the unload message to the unload handler;
    // every other message is answered with success.
    AcRx::AppRetCode dispatch(AcRx::AppMsgCode msg, void* pkt);

    // Registers the command table and remembers the module folder; a module without a path is refused.
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the command table and destroys the road panels that exist.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
