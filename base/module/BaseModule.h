#pragma once
// Module-wide state of base, set at load and released at unload: the module's instance handle, the folder
// holding the module file and the document reactor.
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

class AsdkDocManagerReactor;

namespace basemodule {

// Instance(): set at process attach, the handle the module file and resources are looked up by.
PLUGIN_INSTANCE()
// Folder(): the folder that contains the module file; empty until the load reads it.
PLUGIN_FOLDER()
// Created at load, deleted at unload; null when there is none.
AsdkDocManagerReactor*& DocReactor();

}  // namespace basemodule
