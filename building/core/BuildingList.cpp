/*
 * Works out what a building list table shows, as plain data: row order, visible columns and cell
 * texts. The code leans on the order of ListColumn, where footprint and floor area are two runs of
 * five columns laid out alike, so an offset from the run's first column serves both.
 */
#include "building/core/BuildingList.h"

#include <algorithm>
#include <numeric>

std::vector<int> OrderByNumber(const std::vector<int>& numbers)
{
    // Equal numbers keep their selection order.
    std::vector<int> order(numbers.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted, not the numbers: 30, 10, 20 gives 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return numbers[a] < numbers[b]; });
    return order;
}

namespace {

// The area for a column of one of the two families: the whole (listed unless state 3), a state's own
// sub-column, or the total.
CString AreaText(const CString& area, int state, int offset)
{
    const CString none = _T("0.0");
    switch (offset) {
        case 0:
        case 4: return state == 3 ? none : area;
        // The columns run existing, new, planned while the states run new, planned, existing, so
        // offsets 1, 2, 3 test states 2, 0, 1.
        case 1: return state == 2 ? area : none;
        case 2: return state == 0 ? area : none;
        case 3: return state == 1 ? area : none;
        default: return none;
    }
}

}  // namespace

CString ListText(const ListedBuilding& building, ListColumn column)
{
    if (column == kColNumber) {
        CString text;
        text.Format(_T("%d"), building.number);
        return text;
    }
    if (column == kColName) return building.name;
    if (column == kColNote) return building.note;
    // This test comes first because floor columns also lie past kColFootprint; the note, which
    // lies past both, has already returned.
    if (column >= kColFloorArea) return AreaText(building.floorArea, building.state, column - kColFloorArea);
    return AreaText(building.footprint, building.state, column - kColFootprint);
}

std::vector<bool> TableTypeColumns(int type)
{
    std::vector<bool> on(kListColumns, false);
    on[kColNumber] = on[kColName] = on[kColNote] = true;
    switch (type) {
        case 0: on[kColFootprint] = true; break;
        case 1:
            for (int c = kColFootprint; c <= kColFootprintTotal; ++c) on[c] = true;
            break;
        case 2: on[kColFootprint] = on[kColFloorArea] = true; break;
        case 3: break;
        default: on.assign(kListColumns, true); break;
    }
    return on;
}

bool IsAreaColumn(ListColumn column) { return column >= kColFootprint && column <= kColFloorTotal; }

bool IsSubColumn(ListColumn column)
{
    return IsAreaColumn(column) && column != kColFootprint && column != kColFloorArea;
}
