// The frame, companion-program, coordinate-relation and grid commands are registered with the rest of the
// table; they do nothing until their dialogs exist.
#include "optbook/commands/Commands.h"

void CmdK37Tkhz() {}
void CmdK37Ghrun() {}
void CmdK37Coordinate() {}
void CmdK37Zbwg() {}
