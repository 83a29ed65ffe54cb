// The dialog commands; each holds the module's resources around its dialog.
#include "optbook/app/OptbookModule.h"
#include "optbook/commands/Commands.h"

void CmdK37Xtcs() { optbookmodule::ResourceScope resources; }
void CmdK37Tcgl() { optbookmodule::ResourceScope resources; }
void CmdK37Ctsz() { optbookmodule::ResourceScope resources; }
void CmdK37Kjsz() { optbookmodule::ResourceScope resources; }
