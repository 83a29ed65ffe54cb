#pragma once
// The row arithmetic of the sizing bars, on plain values: how the bars docked in one row share its length,
// where they stand once lined up, how far a dragged edge may go and how a drag changes the bars. A row's
// entries are in dock order; length runs along the row and thickness across it.
#include <vector>

namespace sizingbar {

struct RowEntry {
    bool sizing = true;  // a sizing bar; any other bar keeps its window length
    int length = 0;
    int thickness = 0;
    int minLength = 0;
    int minThickness = 0;
    bool keepSize = false;
};

struct ShareResult {
    bool lineUp = false;   // the caller lines the row up afterwards
    int breakAfter = -1;   // a row break goes after this entry (the row is re-laid from scratch)
    int breakBefore = -1;  // a row break goes before this entry (entries from it on leave the row)
};

// Shares total among the row's entries, self being the bar that asks (its index). Entries that do not fit
// by their minimum lengths are broken off the row: before self the row is split after the entry and nothing
// else changes; self alone not fitting is set to its minimum; after self the row is cut before the entry.
// Otherwise the sizing bars grow or shrink one pixel at a time, never below their minimum lengths, bars
// with keep size spared until a pass makes no progress; all sizing bars take the largest thickness.
ShareResult ShareRowSpace(std::vector<RowEntry>& row, int self, int total);

// The leading coordinate of each entry once lined up: -2 for a horizontal row, 0 for a vertical one, each
// next one overlapping the previous by two pixels.
std::vector<int> LineUpPositions(const std::vector<RowEntry>& row, bool horizontal);

// The range a dragged edge may reach from the coordinate. Along the row the bars before the growing one
// give up their spare length towards the low end, the others towards the high end; across the row the
// thickness stays within the largest minimum thickness and the room the frame leaves (less 2).
struct DragRange {
    int low = 0;
    int high = 0;
};
DragRange AlongRowRange(const std::vector<RowEntry>& row, int growing, int coordinate);
DragRange AcrossRowRange(const std::vector<RowEntry>& row, int self, bool leadingEdge, int coordinate, int room);

// A drag along the row by d pixels: the growing bar gains |d|, the bars beyond it in the shrinking
// direction (towards the row's start when towardsStart) give it up in turn, each down to its minimum.
void DragAlongRow(std::vector<RowEntry>& row, int growing, bool towardsStart, int d);

}  // namespace sizingbar
