#pragma once
// Module-wide state of optbook: its instance handle and the folder that holds the module file.
#include "base/module/PluginEntry.h"
#include "sys/CString.h"
#include "sys/WinTypes.h"

// The folder of the module file without a trailing backslash; empty until the load reads it.
extern CString g_ModuleFolder;

namespace optbookmodule {

// Instance(): set at process attach, the handle the module file and its dialogs are looked up by.
PLUGIN_INSTANCE()

// Pushes the module's resources on the document manager for the scope: every dialog command holds one
// around its dialog, whatever the dialog's outcome.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace optbookmodule

// g_ModuleFolder cut after its last backslash: the parent of the module folder, with a trailing backslash;
// empty when the folder holds no backslash.
void GetModuleRoot(CString& root);
