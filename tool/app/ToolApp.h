#pragma once
// The application frame of tool: what the module does when the host loads and unloads it.
#include "ed/acrx.h"
#include "sys/WinTypes.h"

namespace toolmodule {

// Set at process attach; the module's resource instance.
HINSTANCE& Instance();

}  // namespace toolmodule

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
