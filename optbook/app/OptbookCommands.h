#pragma once
// optbook's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the
// pickfirst set. Registered at load, in this order, before the module folder is read.
#include "ed/AcEdCommandStack.h"

#define OPTBOOK_COMMAND_GROUP _T("ASDKKESTRA")

struct OptbookCommand {
    const ACHAR* localName;
    const ACHAR* globalName;
    AcRxFunctionPtr handler;
};

extern const OptbookCommand kOptbookCommands[13];
