#pragma once
// The application object of green. The host talks to the module through acrxEntryPoint, which hands the
// load and unload messages to the one static CGreenApp.
#include "ed/acrx.h"

class CGreenApp {
public:
    // Registers the command table; green sets up nothing else (no classes, services, reactors or files).
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the command table and closes the modeless dialogs.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
