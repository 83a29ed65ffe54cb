#pragma once
// parcel's application object: the load and unload steps the entry point hands the host's messages to.
#include "ed/acrx.h"

struct ParcelApp {
    // Registers the command table, then refuses the load when base is not loaded; otherwise registers the
    // service and the double-click filter, sets up the current document and attaches the document reactor.
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    // Removes the command table, destroys the modeless windows, removes the filter, the document reactor and
    // the service.
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};
