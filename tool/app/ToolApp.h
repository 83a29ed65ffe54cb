#pragma once
// The application frame of tool: what the module does when the host loads and unloads it.
#include "ed/acrx.h"
#include "sys/WinTypes.h"

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
