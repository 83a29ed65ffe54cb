#pragma once
// The application object of building. The host talks to the module through acrxEntryPoint, which hands
// the load and unload messages to the one static CBuilding2004App.
#include "ed/acrx.h"

class CBuilding2004App {
public:
    // Registers the command table, then refuses (3, silently) unless base is loaded; otherwise registers
    // the module's classes and resources.
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the command table, then the classes, and closes the generation dialog.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
