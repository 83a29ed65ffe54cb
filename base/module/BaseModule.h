#pragma once
// Module-wide state of base, set at load and released at unload: the module's instance handle, the folder
// holding the module file and the document reactor.
#include "sys/CString.h"
#include "sys/WinTypes.h"

class AsdkDocManagerReactor;

namespace basemodule {

// Set at process attach; the handle the module file and resources are looked up by.
HINSTANCE& Instance();
// The folder that contains the module file, without a trailing backslash; empty until the load reads it.
CString& Folder();
// Created at load, deleted at unload; null when there is none.
AsdkDocManagerReactor*& DocReactor();

}  // namespace basemodule
