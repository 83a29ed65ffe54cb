#pragma once
// Base's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pickfirst set. Registered first at load and removed first at unload.
#include "ed/AcEdCommandStack.h"

#define BASE_COMMAND_GROUP _T("ASDKKESTRA")

struct BaseCommand {
    const ACHAR* localName;
    const ACHAR* globalName;
    AcRxFunctionPtr handler;
};

extern const BaseCommand kBaseCommands[4];
