// The frame and coordinate-relation commands are registered with the rest of the table; they do nothing
// until their dialogs exist.
#include "optbook/commands/Commands.h"

void CmdK37Tkhz() {}
void CmdK37Coordinate() {}
