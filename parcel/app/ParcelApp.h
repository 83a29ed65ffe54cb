#pragma once
// parcel's load and unload steps.
#include "ed/acrx.h"

// Registers the command table, then refuses the load when base is not loaded; otherwise registers the
// service and the double-click filter, sets up the current document and attaches the document reactor.
AcRx::AppRetCode OnParcelLoad(void* pkt);
// Removes the command table, destroys the modeless windows, removes the filter, the document reactor and
// the service.
AcRx::AppRetCode OnParcelUnload();
