#pragma once
// Elevation labels at square-grid corners.

// K37_JDBG: the natural, design and difference texts at each picked corner point.
void cmdLabelCornerElevations();
