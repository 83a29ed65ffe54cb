/*
 * Lays dots out row by row in a near-square grid: 5 floors take 3 columns and end at (1, 1).
 */
#include "building/core/FloorDots.h"

#include <cmath>

std::vector<std::pair<int, int>> FloorDotCells(int floors)
{
    std::vector<std::pair<int, int>> cells;
    if (floors <= 0) return cells;
    // The loops below correct a misrounded root.
    int columns = static_cast<int>(std::sqrt(static_cast<double>(floors)));
    while (columns * columns > floors) --columns;
    while ((columns + 1) * (columns + 1) <= floors) ++columns;
    if (columns * columns != floors) ++columns;
    for (int i = 0; i < floors; ++i) cells.emplace_back(i % columns, i / columns);
    return cells;
}
