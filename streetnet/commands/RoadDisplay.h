#pragma once
// K37_DLXS (which road lines are drawn and in which colours, for every road and bus bay), K37_JBYC (hiding
// selected entities, or all others) and K37_HFKJ (showing the hidden ones again).
void cmdRoadDisplayControl();
void cmdHideEntities();
void cmdShowHiddenEntities();
