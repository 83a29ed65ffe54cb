#pragma once
// vertical's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pick-first set. Registered at load in this order, removed at unload: the 25 commands, then the four names
// the road labelling panel sends for the chainage label commands.
#include "base/module/PluginEntry.h"

#define VERTICAL_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kVerticalCommands[29];
