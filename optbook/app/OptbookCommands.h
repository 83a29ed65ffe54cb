#pragma once
// optbook's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pickfirst set. Registered at load, in this order, before the module folder is read.
#include "base/module/PluginEntry.h"

#define OPTBOOK_COMMAND_GROUP _T("ASDKKESTRA")

extern const plugin::Command kOptbookCommands[13];
