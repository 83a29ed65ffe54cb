#pragma once
// K37_OBJEDIT: edits the object handed over in g_Optbook.pickedEntity (or picked) through the dialog that made
// it, or types a new text for a host dimension. The hand-over is consumed on every way out.

void cmdObjectEdit();
