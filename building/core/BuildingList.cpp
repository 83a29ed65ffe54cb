#include "building/core/BuildingList.h"

std::vector<int> OrderByNumber(const std::vector<int>& numbers)
{
    // Each building goes before the first placed one with a strictly greater number.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
        auto at = order.begin();
        while (at != order.end() && numbers[*at] <= numbers[i]) ++at;
        order.insert(at, i);
    }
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
