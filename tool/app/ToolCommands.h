#pragma once
// tool's command table: group "ASDKKESTRA", global name "_" + local name, transparent and using the pickfirst
// set. Registered before the classes at load and removed first at unload.
#include "ed/AcEdCommandStack.h"
#include "sys/WinTypes.h"

void RegisterToolCommands(HINSTANCE moduleInstance);
void RemoveToolCommands();
