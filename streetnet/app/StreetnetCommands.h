#pragma once
// streetnet's command table: group "ASDKKESTRA", global name "_" + local name, flags 3 (transparent, using
// the pick-first set) or 6 (pick-first set and redraw). Registered first at load, in this order, removed
// first at unload.
#include "base/module/PluginEntry.h"

#define STREETNET_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kStreetnetCommands[40];
