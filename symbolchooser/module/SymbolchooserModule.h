#pragma once
// symbolchooser's module-wide state: its instance handle (its resources are registered under it).
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

namespace symbolchooser {

PLUGIN_INSTANCE()
// The module's resources current for the scope.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace symbolchooser
