#pragma once
// vertical's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pick-first set. Registered at load in this order, removed at unload: the 25 commands, then the four names
// the road labelling panel sends for the chainage label commands.
#include "ed/AcEdCommandStack.h"

#define VERTICAL_COMMAND_GROUP _T("ASDKKESTRA")

struct VerticalCommand {
    const ACHAR* localName;
    const ACHAR* globalName;
    AcRxFunctionPtr handler;
};

extern const VerticalCommand kVerticalCommands[29];
