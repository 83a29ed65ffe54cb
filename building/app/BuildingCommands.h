#pragma once
// building's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pick-first set. Registered at load in this order, removed at unload.
#include "base/module/PluginEntry.h"

#define BUILDING_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kBuildingCommands[54];
