/*
 * Matches a land-use code or an attribute value against the tables in g_Optbook and copies the
 * chosen entry into the caller's record. The code search shortens the code until a name fits; the
 * attribute search compares by mode and walks the entries in stored order, so that order decides
 * between several matches. TakeStyle does the copying for both. The tables are read afresh on each
 * call, so changed settings take effect at the next look-up.
 */
#include "parcel/core/HatchRules.h"

#include <cwchar>

#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "sys/Crt.h"

namespace {

// A colour text that ParseColorText refuses keeps the colour already in style, while pattern,
// scale and angle are overwritten in any case.
void TakeStyle(const ParCelHatch& entry, ParcelFillStyle& style)
{
    ParseColorText(entry.colorindex, style.solidColor);
    style.pattern = entry.pattern;
    ParseColorText(entry.patternindex, style.patternColor);
    style.scale = entry.scale;
    style.angle = entry.angle;
}

bool ReadNumber(const CString& text, double& number)
{
    const wchar_t* begin = text.GetString();
    wchar_t* end = nullptr;
    number = std::wcstod(begin, &end);
    // The whole text has to be a number: "12" passes, while "", "12m" and "12 " fail.
    return end != begin && *end == L'\0';
}

// "[low,high)" holds the value when low <= value < high; a name that is no such range holds nothing.
bool RangeHolds(CString name, const CString& value)
{
    // Both brackets are optional, so "10,20" means the same as "[10,20)". Any other bracket stays
    // in the text and makes ReadNumber fail.
    if (name.Left(1) == _T("[")) name = name.Mid(1);
    if (name.Right(1) == _T(")")) name = name.Left(name.GetLength() - 1);
    CStringArray bounds;
    JxString(name, _T(","), bounds);
    double low = 0.0, high = 0.0;
    if (bounds.GetSize() != 2 || !ReadNumber(bounds[0], low) || !ReadNumber(bounds[1], high)) return false;
    // Read more loosely than the bounds: "15m" counts as 15, and a text without a number as 0.
    const double number = _tstof(value);
    return low <= number && number < high;
}

bool NameMatches(const CString& name, const CString& value, int mode)
{
    switch (mode) {
        case 0: return name == value;
        case 1: {
            // The asterisk is no wildcard: "*AB*" and "A*B" both look for "AB" anywhere in the
            // value.
            CString bare = name;
            bare.Remove(_T('*'));
            return value.Find(bare) >= 0;
        }
        case 2: return RangeHolds(name, value);
        default: return false;
    }
}

}  // namespace

bool ParseColorText(const CString& text, AcCmColor& color)
{
    CStringArray parts;
    JxString(text, _T(","), parts);
    if (parts.GetSize() == 1) {
        color.setColorIndex(static_cast<Adesk::UInt16>(_ttoi(parts[0])));
        return true;
    }
    if (parts.GetSize() == 3) {
        color.setRGB(static_cast<Adesk::UInt8>(_ttoi(parts[0])), static_cast<Adesk::UInt8>(_ttoi(parts[1])),
                     static_cast<Adesk::UInt8>(_ttoi(parts[2])));
        return true;
    }
    return false;
}

bool LookupHatchRule(CString code, int exact, ParcelFillStyle& style)
{
    const CArray<ParCelHatch, ParCelHatch&>& entries = g_Optbook.kindHatches;
    // The whole table is searched before the code is cut, so the longest matching name wins
    // wherever it stands. An empty code skips the loop and finds nothing.
    while (!code.IsEmpty()) {
        for (int i = 0; i < entries.GetSize(); ++i)
            if (entries[i].name == code) {
                TakeStyle(entries[i], style);
                return true;
            }
        if (exact || code.GetLength() == 1) break;
        code = code.Left(code.GetLength() - 1);
    }
    return false;
}

bool LookupAttributeHatchRule(CString value, int mode, int mixed, ParcelFillStyle& style)
{
    const CArray<ParCelHatch, ParCelHatch&>& entries = g_Optbook.attHatches;
    const CString kMixedMark = _T("?||?");
    for (int i = 0; i < entries.GetSize(); ++i) {
        // A copy, because the mark is cut off below and the entry in the settings must keep it.
        CString name = entries[i].name;
        const bool mixedEntry = name.Find(kMixedMark) >= 0;
        // With the mode on and mixed 0 no entry is skipped, and a marked name is compared with its
        // mark still on.
        if (g_Optbook.mixedUseColorMode) {
            if (mixed) {
                if (!mixedEntry) continue;
                // The 4 is the length of the mark and takes it to stand at the start of the name.
                name = name.Mid(4);
            }
        } else if (mixedEntry) {
            continue;
        }
        // With entries "other" and "A", the value "A" first takes the style of "other", then that
        // of "A", and answers true. The value "B" keeps the style of "other" and answers false, so
        // false does not mean that style is unchanged. Of several such entries the last one
        // reached counts.
        if (name == _T("other")) {
            TakeStyle(entries[i], style);
            continue;
        }
        if (NameMatches(name, value, mode)) {
            TakeStyle(entries[i], style);
            return true;
        }
    }
    return false;
}

int FindParcelDefaults(CString code, ParCelDefaultAtt& defaults)
{
    // Only a length of exactly three is cut; "R" and "R211" are looked up whole.
    if (code.GetLength() == 3) code = code.Left(2);
    const CArray<ParCelDefaultAtt, ParCelDefaultAtt&>& records = g_Optbook.parcelDefaults;
    for (int i = 0; i < records.GetSize(); ++i)
        if (records[i].name == code) {
            defaults = records[i];
            return 1;
        }
    return 0;
}
