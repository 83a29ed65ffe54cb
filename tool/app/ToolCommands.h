#pragma once
// tool's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the pickfirst
// set. Registered before the classes at load and removed first at unload.
#include "base/module/PluginEntry.h"

void RegisterToolCommands(HINSTANCE moduleInstance);
void RemoveToolCommands();
