#pragma once
// The handlers of optbook's commands.

// Per-drawing values on the command line.
void CmdK37Htbl();
void CmdK37Wzdx();
void CmdK37Dimnum();
// The dialogs: system parameters, layer standard, sheet categories, shortcut keys.
void CmdK37Xtcs();
void CmdK37Tcgl();
void CmdK37Ctsz();
void CmdK37Kjsz();
// Frames, the companion program, coordinate relation and grids.
void CmdK37Tkhz();
void CmdK37Ghrun();
void CmdK37Coordinate();
void CmdK37Zbwg();
// Kept registered for the menus that name them; they do nothing.
void CmdK37Tcsz();
void CmdK37WcsToEcs();
