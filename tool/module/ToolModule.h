#pragma once
// tool's module state: its resource instance, set at process attach, for the commands and dialogs to find
// their resources.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

namespace toolmodule {

PLUGIN_INSTANCE()

}  // namespace toolmodule
