#pragma once
// The application object of vertical. The host talks to the module through acrxEntryPoint, which hands
// the load and unload messages to the one static CVerttical2004App.
#include "ed/acrx.h"

class CVerttical2004App {
public:
    // Registers the command table and remembers the module folder; a module without a path is refused.
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the command table and destroys the road panels that exist.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
