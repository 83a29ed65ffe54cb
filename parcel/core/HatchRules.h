#pragma once
// The look-ups every parcel command uses to fill and label a parcel: the fill style of a land-use code
// (kindHatches), the fill style of an attribute value (attHatches) and the default indicators of a
// land-use code (parcelDefaults), all read from g_Optbook and changing nothing.
#include "base/settings/OptbookRecords.h"
#include "db/AcCmColor.h"
#include "sys/CString.h"

// Solid colour, pattern name, pattern colour, pattern scale and pattern angle (degrees) as texts.
struct ParcelFillStyle {
    AcCmColor solidColor;
    CString pattern;
    AcCmColor patternColor;
    CString scale;
    CString angle;
};

// A colour text: an index ("1") or red, green and blue separated by commas ("255,0,0"); a list of any
// other length leaves the colour as it was. True when the colour was set.
bool ParseColorText(const CString& text, AcCmColor& color);

// The entry of kindHatches named exactly like the code (case-sensitive); without one and with exact 0,
// the code loses its last character and the search repeats down to one character ("R21", "R2", "R").
// False when nothing matched; the style is then left as it was.
bool LookupHatchRule(CString code, int exact, ParcelFillStyle& style);

// The entry of attHatches that matches the value: mode 0 equal names, 1 the name without "*" inside the
// value, 2 the name a range "[low,high)" holding the value. Mixed-use entries carry "?||?" before their
// name: with mixed set and mixedUseColorMode on only they take part (without their first four
// characters); with mixedUseColorMode off they never do. An "other" entry matches anything but does not
// end the search, so it is the fallback (answered false) when no later entry matches.
bool LookupAttributeHatchRule(CString value, int mode, int mixed, ParcelFillStyle& style);

// The default record of the land-use code (a three-character code is cut to its first two: R21 looks up
// R2), exact and case-sensitive; 1 with the record set, 0 when there is none.
int FindParcelDefaults(CString code, ParCelDefaultAtt& defaults);
