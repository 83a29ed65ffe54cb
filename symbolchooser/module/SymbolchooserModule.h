#pragma once
// symbolchooser's module-wide state: its instance handle (its resources are registered under it).
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

namespace symbolchooser {

HINSTANCE& ModuleInstance();
// The module's resources current for the scope.
using ResourceScope = plugin::ResourceScope<ModuleInstance>;

}  // namespace symbolchooser
