#pragma once
// K37_HDCZ: a symmetry axis from a start point (typed, or given from a reference point) and a dragged end.
void cmdSymmetryAxis();
