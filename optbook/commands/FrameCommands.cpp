// The frame command is registered with the rest of the table; it does nothing until its dialog exists.
#include "optbook/commands/Commands.h"

void CmdK37Tkhz() {}
