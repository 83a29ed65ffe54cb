#pragma once
// The land-use code tree of the code chooser (the national urban land-use classes: ten major classes with
// their medium and small classes, then the commercial-residential class), and the mixed-use results the
// mixed-use dialog writes onto a label.
#include <vector>

#include "sys/CString.h"

struct LandUseCode {
    int level;            // 0 major, 1 medium, 2 small
    const wchar_t* text;  // code, colon, name
};

const std::vector<LandUseCode>& LandUseCodeTree();
// The code of an item's text: the text up to its first ":".
CString CodeOfItem(const CString& text);

// One code of the mixed-use dialog with its share text.
struct MixedShare {
    CString code;
    CString share;
};

// The dialog's rows for the labels' land uses: every share 100 / number of labels (integer division).
std::vector<MixedShare> InitialShares(const std::vector<CString>& codes);
// What OK writes: the composition (code "=" share "," for each, main first), the combined code (main code
// followed by the others) and the mixed-code list (each other code followed by ",").
void MixedUseTexts(const std::vector<MixedShare>& shares, CString& composition, CString& combined, CString& mixed);
