#pragma once
// streetnet's command table: group "ASDKKESTRA", global name "_" + local name, flags 3 (transparent, using
// the pick-first set) or 6 (pick-first set and redraw). Registered first at load, in this order, removed
// first at unload.
#include "ed/AcEdCommandStack.h"

#define STREETNET_COMMAND_GROUP _T("ASDKKESTRA")

struct StreetnetCommand {
    const ACHAR* localName;
    const ACHAR* globalName;
    Adesk::Int32 flags;
    AcRxFunctionPtr handler;
};

extern const StreetnetCommand kStreetnetCommands[40];

void RegisterStreetnetCommands(HINSTANCE instance);
void RemoveStreetnetCommands();
