#pragma once
// K37_TKTH1: the library block handed over in g_Optbook (libraryItem of the drawing libraryFolder) replaces
// the block references picked, one selection after another, until an empty selection or a cancel.
void cmdBlockReplace();
