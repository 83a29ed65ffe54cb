/*
 * Finds the separators of a slope label from left to right and fills the label only after the last
 * one was found, so a failed parse leaves it untouched.
 */
#include "soilcalc/core/SlopeLabel.h"

bool ParseSlopeLabel(const CString& text, SlopeLabel& label)
{
    const int open = text.Find(_T('('));
    if (open < 0) return false;
    const int close = text.Find(_T(')'), open + 1);
    const int dash = text.Find(_T('-'), open + 1);
    if (close < 0 || dash < 0) return false;
    const int colon = text.Find(_T(':'), dash + 1);
    if (colon < 0) return false;
    const int comma = text.Find(_T(','), colon + 1);
    if (comma < 0) return false;
    const int last = text.Find(_T(':'), comma + 1);
    if (last <= 0) return false;
    // "(3-2)挖:-5.00, 填:7.10" gives region 3, edge 2, cut -5.00 and fill 7.10.
    label.region = text.Mid(open + 1, dash - open - 1);
    label.edge = text.Mid(dash + 1, close - dash - 1);
    label.cut = text.Mid(colon + 1, comma - colon - 1);
    label.fill = text.Mid(last + 1);
    return true;
}
