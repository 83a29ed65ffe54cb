#pragma once
// The application object of landform. The host talks to the module through acrxEntryPoint, which hands
// the load and unload messages to the one static CDereDuvo2004App.
#include "ed/acrx.h"
#include "sys/WinTypes.h"

class CDereDuvo2004App {
public:
    // Registers the commands, reads the module folder (refusing the load without one), unlocks, works
    // with several drawings, computes the label size.
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the commands and destroys the contour palette.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
