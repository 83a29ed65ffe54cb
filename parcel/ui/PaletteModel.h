#pragma once
// What the generation palette shows of the land-use fill table: every entry after the title record, each
// under the entry its parent name names when that one was listed before it, else at the root.
#include <vector>

#include "base/settings/OptbookRecords.h"
#include "sys/AfxColl.h"

struct KindRow {
    CString name;
    CString explain;
    int parent;  // index of the parent row, -1 at the root
};

std::vector<KindRow> PaletteKindRows(const CArray<ParCelHatch, ParCelHatch&>& kinds);
