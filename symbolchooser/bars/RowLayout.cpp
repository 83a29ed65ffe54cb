/*
 * Works out bar lengths and drag limits on plain numbers, without touching a window. Neighbouring
 * bars overlap by two pixels, which is why lengths enter the sums less 2. Sharing fits a row to a
 * given total, while dragging moves length between bars and leaves their sum unchanged. The
 * functions keep no state, and callers copy bar sizes in and results out.
 */
#include "symbolchooser/bars/RowLayout.h"

#include <algorithm>
#include <cstdlib>

namespace sizingbar {

ShareResult ShareRowSpace(std::vector<RowEntry>& row, int self, int total)
{
    ShareResult result;
    // The 2 makes up for the overlap that the first bar does not have: bars of 50 and 60 cover 48
    // + 58 + 2 = 108 pixels.
    int needed = 2, available = total, actual = 0, widest = 0;
    int end = static_cast<int>(row.size());
    for (int i = 0; i < end; ++i) {
        RowEntry& entry = row[i];
        const int share = entry.sizing ? entry.minLength - 2 : entry.length - 2;
        needed += share;
        if (needed > total) {
            if (i < self) {
                result.breakAfter = i;
                return result;
            }
            if (i == self) {
                entry.length = entry.minLength;
                result.lineUp = true;
                return result;
            }
            result.breakBefore = i;
            end = i;
            break;
        }
        if (!entry.sizing) {
            available -= share;
        } else {
            actual += entry.length - 2;
            widest = std::max(widest, entry.thickness);
        }
    }
    // The difference to hand out. For a total of 302 and two sizing bars of 100 and 150 it is 302
    // - 98 - 148 = 56, so they end at 128 and 178 if neither keeps its size.
    int delta = available - actual;
    std::vector<int> sizing;
    for (int i = 0; i < end; ++i)
        if (row[i].sizing) sizing.push_back(i);
    result.lineUp = true;
    // A lone sizing bar takes the whole difference at once, even with keepSize set. The fit test
    // above already ensures that it stays above its minimum.
    if (sizing.size() == 1) {
        if (delta != 0) {
            row[sizing[0]].keepSize = false;
            row[sizing[0]].length += delta;
        }
        return result;
    }
    for (int i : sizing) row[i].thickness = widest;
    while (delta != 0) {
        const int before = delta;
        for (int i : sizing) {
            RowEntry& entry = row[i];
            if ((delta < 0 && entry.length <= entry.minLength) || entry.keepSize) continue;
            const int step = delta > 0 ? 1 : -1;
            entry.length += step;
            delta -= step;
            if (delta == 0) break;
        }
        // A pass without progress means that each bar is kept or at its minimum. Clearing keepSize
        // allows another try, and with none kept the loop has to stop or it would not end.
        if (delta == before) {
            // Nothing could move: the kept bars give way on the next pass.
            bool anyKept = false;
            for (int i : sizing) anyKept = anyKept || row[i].keepSize;
            if (!anyKept) break;
            for (int i : sizing) row[i].keepSize = false;
        }
    }
    for (int i : sizing) row[i].keepSize = false;
    return result;
}

std::vector<int> LineUpPositions(const std::vector<RowEntry>& row, bool horizontal)
{
    std::vector<int> positions;
    int position = horizontal ? -2 : 0;
    for (const RowEntry& entry : row) {
        positions.push_back(position);
        position += entry.length - 2;
    }
    return positions;
}

DragRange AlongRowRange(const std::vector<RowEntry>& row, int growing, int coordinate)
{
    DragRange range{coordinate, coordinate};
    for (int i = 0; i < static_cast<int>(row.size()); ++i) {
        const int spare = row[i].length - row[i].minLength;
        if (i < growing)
            range.low -= spare;
        else
            range.high += spare;
    }
    return range;
}

DragRange AcrossRowRange(const std::vector<RowEntry>& row, int self, bool leadingEdge, int coordinate, int room)
{
    int minimum = 0;
    for (const RowEntry& entry : row) minimum = std::max(minimum, entry.minThickness);
    // A thickness of 120 with a largest minimum of 50 leaves 70 to spare. With room 200 and the
    // edge at 500, a trailing edge may go from 430 to 698 and a leading one from 302 to 570.
    const int spare = row[self].thickness - minimum;
    if (leadingEdge) return {coordinate - (room - 2), coordinate + spare};
    return {coordinate - spare, coordinate + (room - 2)};
}

void DragAlongRow(std::vector<RowEntry>& row, int growing, bool towardsStart, int d)
{
    int left = std::abs(d);
    const int step = towardsStart ? -1 : 1;
    int given = 0;
    for (int i = growing + step; i >= 0 && i < static_cast<int>(row.size()) && left > 0; i += step) {
        const int take = std::min(left, std::max(0, row[i].length - row[i].minLength));
        row[i].length -= take;
        left -= take;
        given += take;
    }
    // Only what was really given is added, so the row's length is kept even if the bars cannot
    // supply all of d. With lengths 100, 60, 80, minimums of 50 and bar 0 growing by 30 towards
    // the end, the result is 130, 50, 60.
    row[growing].length += given;
}

}  // namespace sizingbar
