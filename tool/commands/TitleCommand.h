#pragma once
// K37_TMBZ: drawing titles from dialog 5250, placed one after another on the symbol-label layer.
void cmdTitle();
