#pragma once
// The rows of the parcel attribute dialog and the mixed-use composition it shows under the land-area,
// floor-area and composition rows.
#include <vector>

#include "db/AcDbObjectId.h"
#include "sys/CString.h"

class AcDbBlockReference;

struct ParcelAtt {
    int index;
    CString tag;
    CString value;
};

// One row per entry of the attribute list, in its order: index = position + 1, tag = the entry's second
// text, value = the label's attribute of that tag ("" when it has none).
std::vector<ParcelAtt> GetLabelAttRows(AcDbBlockReference* pLabel);
std::vector<ParcelAtt> GetLabelAttRows(AcDbObjectId labelId);

struct CompositionPart {
    CString code;
    CString land;   // share × land area / 100, "%0.2f"
    CString floor;  // share × floor area / 100, "%0.2f"
    CString share;
};

// Mode 1 spreads equal shares over the land-use code and the mixed codes and rewrites the composition;
// mode 2 takes each code's share from the composition text (a code without an entry counts 0). An empty
// mixed-use text empties the composition and gives no parts.
std::vector<CompositionPart> BuildComposition(int mode, const CString& landUse, CString mixed, const CString& landArea,
                                              CString floorArea, CString& composition);
// The composition text of the parts: code "=" share "," for each.
CString CompositionText(const std::vector<CompositionPart>& parts);
