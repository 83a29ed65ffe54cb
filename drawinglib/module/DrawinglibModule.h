#pragma once
// drawinglib's module handle: its resources (the dock dialog, its tool bar and tips, the menus) are
// registered under it.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

namespace drawinglib {

PLUGIN_INSTANCE()
// The module's resources current for the scope.
using ResourceScope = plugin::ResourceScope<Instance>;

}  // namespace drawinglib
