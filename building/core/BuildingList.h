#pragma once
// The building list table as plain data: the thirteen columns, the table types that switch them, the
// buildings' values by column and the order by building number.
#include <vector>

#include "sys/CString.h"

enum ListColumn {
    kColNumber,
    kColName,
    kColFootprint,
    kColFootprintExisting,
    kColFootprintNew,
    kColFootprintPlanned,
    kColFootprintTotal,
    kColFloorArea,
    kColFloorExisting,
    kColFloorNew,
    kColFloorPlanned,
    kColFloorTotal,
    kColNote,
    kListColumns
};

// What the table reads of a building record: construction state (0 new, 1 planned, 2 existing, 3 other),
// number, name, note, and the two areas as the record's texts.
struct ListedBuilding {
    int state = 0;
    int number = 0;
    CString name, note, footprint, floorArea;
};

// The positions of the buildings ordered by number; equal numbers keep their order.
std::vector<int> OrderByNumber(const std::vector<int>& numbers);
// The text of the building in the column ("0.0" for an area the state does not list).
CString ListText(const ListedBuilding& building, ListColumn column);
// The columns table type 0-4 ("1"-"5") switches on.
std::vector<bool> TableTypeColumns(int type);
// True for the ten area columns (drawn as numbers, with totals), and for the eight sub-columns.
bool IsAreaColumn(ListColumn column);
bool IsSubColumn(ListColumn column);
