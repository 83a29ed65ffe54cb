#pragma once
// Module-wide state of streetnet: the instance handle and the folder the module was loaded from.
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

namespace streetnetmodule {

// Instance(): set at process attach, the handle the module file and resources are looked up by.
PLUGIN_INSTANCE()
// Folder(): the folder that contains the module file; empty until the load reads it.
PLUGIN_FOLDER()

}  // namespace streetnetmodule
