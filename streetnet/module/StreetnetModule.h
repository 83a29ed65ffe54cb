#pragma once
// Module-wide state of streetnet: the instance handle and the folder the module was loaded from.
#include "sys/CString.h"
#include "sys/WinTypes.h"

namespace streetnetmodule {

// Set at process attach; the handle the module file and resources are looked up by.
HINSTANCE& Instance();
// The folder that contains the module file, without a trailing backslash; empty until the load reads it.
CString& Folder();

}  // namespace streetnetmodule
