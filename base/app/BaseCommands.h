#pragma once
// Base's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pickfirst set. Registered first at load and removed first at unload.
#include "base/module/PluginEntry.h"

#define BASE_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kBaseCommands[4];
