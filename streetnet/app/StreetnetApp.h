#pragma once
// The application frame of streetnet: what the module does when the host loads and unloads it.
#include "ed/acrx.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

namespace streetnetmodule {

// Set at process attach; the handle the module file and resources are looked up by.
HINSTANCE& Instance();
// The folder that contains the module file, without a trailing backslash; empty until the load reads it.
CString& Folder();

}  // namespace streetnetmodule

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
