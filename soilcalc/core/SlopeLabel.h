#pragma once
// The slope labels "(region-edge)挖:cut, 填:fill" of the slope computation, read back for the summary table.
#include "sys/CString.h"

struct SlopeLabel {
    CString region, edge, cut, fill;
};

// False for a text of another shape: "(", then ")" after it, "-" after the "(", ":" after the "-", "," after
// that ":", and ":" after the ",".
bool ParseSlopeLabel(const CString& text, SlopeLabel& label);
