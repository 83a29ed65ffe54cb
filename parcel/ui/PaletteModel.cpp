/*
 * Builds the rows in one pass, so a parent index points to an earlier row; of entries with the
 * same name, the first stays the parent.
 */
#include "parcel/ui/PaletteModel.h"

#include <map>

std::vector<KindRow> PaletteKindRows(const CArray<ParCelHatch, ParCelHatch&>& kinds)
{
    std::vector<KindRow> rows;
    std::map<CString, int> listed;
    for (int i = 1; i < kinds.GetSize(); ++i) {
        auto parent = listed.find(kinds[i].parentname);
        rows.push_back({kinds[i].name, kinds[i].explain, parent == listed.end() ? -1 : parent->second});
        listed.emplace(kinds[i].name, static_cast<int>(rows.size()) - 1);
    }
    return rows;
}
