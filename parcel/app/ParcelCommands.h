#pragma once
// parcel's command table: group "ASDKKESTRA", global name "_" + local name, flags 3 (transparent, using the
// pick-first set). Registered first at load, in this order, removed first at unload.
#include "base/module/PluginEntry.h"

#define PARCEL_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kParcelCommands[41];

void RegisterParcelCommands(HINSTANCE instance);
void RemoveParcelCommands();
