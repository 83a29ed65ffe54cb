#pragma once
// Elevations read from texts: the decimal number a text starts with, and the elevation and label of a
// block reference by its insertion point or its attributes.
#include <vector>

#include "sys/AfxColl.h"
#include "sys/CString.h"

// The number at the start of a text (blanks before it skipped), 0 when it has none. Decimal only:
// "0x1", "inf" and "nan" are no numbers.
double LeadingNumber(const CString& text);
// True with the number when the text starts with one.
bool ReadLeadingNumber(const CString& text, double& number);

// How a block reference gives its elevation: 0 its insertion point's z, 1 the value of one attribute,
// 2 an integer part and a decimal part in two attributes. tags holds the attributes the mode reads.
struct BlockElevationMode {
    int mode = 0;
    std::vector<CString> tags;
};
// The elevation and the label text from the insertion point's z and the values of the mode's tags (in
// the order of tags). Mode 0 labels "%0.3f"; mode 1 takes the value as the label; mode 2 reads "-3" and
// "25" as −3.25 (the decimal part divided by 10 per character: "05" is 0.05) and labels "-3.25". False
// when a value the mode needs holds no number, or the elevation is not finite.
bool BlockElevation(const BlockElevationMode& mode, double insertionZ, const CStringArray& values, double& elevation,
                    CString& label);
