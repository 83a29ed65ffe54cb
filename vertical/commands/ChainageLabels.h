#pragma once
// The chainage labels: a tick across the centre line and the stake text, drawn by every label command.
#include "ge/AcGe.h"

// The two-vertex polyline of a tick at the constant width (z ignored), in the current space.
void DrawTick(const AcGePoint3d& from, const AcGePoint3d& to, double width);
