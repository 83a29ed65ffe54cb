#pragma once
// Whether a building fill shows under a display mode of the fill switch: mode 0 colour blocks only,
// 1 patterns only, 2 both, 3 neither; fill kind 0 is a colour block, 1 a pattern.
bool FillShown(int mode, int fillKind);
