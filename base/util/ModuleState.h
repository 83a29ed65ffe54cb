#pragma once
// Module-wide state of base below the application layer: the module's instance handle and the folder
// holding the module file. app/ sets both at load; the wrappers read them.
#include "sys/CString.h"
#include "sys/WinTypes.h"

namespace basemodule {

// Set at process attach; the handle the module file and resources are looked up by.
HINSTANCE& Instance();
// The folder that contains the module file, without a trailing backslash; empty until the load reads it.
CString& Folder();

}  // namespace basemodule
