#pragma once
// K37_CZTH: find and replace in the texts selected beforehand, or in every text of the drawing.
void cmdFindReplace();
