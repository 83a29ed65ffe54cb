#pragma once
// The dot form of a floor label: one dot per floor in rows of c = ⌊√n⌋ (plus 1 when c² ≠ n) columns, left
// to right, rows top to bottom.
#include <utility>
#include <vector>

// (column, row) of each dot in drawing order; none for 0 floors.
std::vector<std::pair<int, int>> FloorDotCells(int floors);
