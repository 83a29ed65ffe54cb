#pragma once
// soilcalc's command table: group "ASDKKESTRA", global name "_" + local name,
// transparent and using the pick-first set. Registered at load in this order,
// removed at unload.
#include "base/module/PluginEntry.h"

#define SOILCALC_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kSoilcalcCommands[50];
