#pragma once
// The module whose resources streetnet's dialogs are found in, made current for a dialog's scope.
#include "base/module/PluginEntry.h"
#include "sys/WinTypes.h"

// Set by the application frame at load (null in tests, which register their resources without a module).
HINSTANCE& StreetnetResourceModule();

using StreetnetResourceScope = plugin::ResourceScope<StreetnetResourceModule>;
