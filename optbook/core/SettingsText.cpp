/*
 * Checks and converts the texts the settings dialogs handle, keeping nothing between calls.
 * ColourOfText is the one parser of colour texts: CellColourOfText builds on it, and TextOfColour
 * writes the forms it reads. The storable checks keep separator characters out of names and
 * aliases.
 */
#include "optbook/core/SettingsText.h"

#include <cwchar>
#include <cwctype>

#include "sys/Crt.h"

CString ScaleAfterUnitChange(int previousUnit, int unit, const CString& scale)
{
    if (previousUnit == 0 && unit != 0) return _T("1000");
    if (previousUnit != 0 && unit == 0) return _T("1");
    return scale;
}

bool IsPositiveNumber(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    const wchar_t* begin = trimmed.GetString();
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    // The end pointer must reach the terminator, so "12mm" is refused. The upper bound shuts out
    // "inf", which wcstod accepts as a number.
    return end && *end == 0 && value > 0 && value == value && value < 1e300;
}

namespace {

void SplitAtCommas(const CString& text, CStringArray& parts)
{
    int start = 0;
    for (;;) {
        const int comma = text.Find(_T(','), start);
        if (comma < 0) {
            // The tail is added even when empty, so "1,2," has three parts and "" has one;
            // ColourOfText decides by that count.
            parts.Add(text.Mid(start));
            return;
        }
        parts.Add(text.Mid(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace

AcCmColor ColourOfText(const CString& text)
{
    CStringArray parts;
    SplitAtCommas(text, parts);
    AcCmColor color;
    // "255,0,0" becomes a true colour, while "1,2" has two parts and falls to index 1, because
    // _ttoi stops at the comma.
    if (parts.GetSize() == 3)
        color.setRGB(Adesk::UInt8(_ttoi(parts[0])), Adesk::UInt8(_ttoi(parts[1])), Adesk::UInt8(_ttoi(parts[2])));
    else
        color.setColorIndex(Adesk::UInt16(_ttoi(text)));
    return color;
}

COLORREF CellColourOfText(const CString& text)
{
    const AcCmColor color = ColourOfText(text);
    const int index = color.colorIndex();
    // Indexes 0 and 256 mean ByBlock and ByLayer, which have no colour of their own, so the cell
    // shows black.
    if (!color.isByColor() && (index < 1 || index > 255)) return 0;
    // Red goes in the lowest byte: "255,128,0" gives 0x000080FF.
    return COLORREF(color.red()) | COLORREF(color.green()) << 8 | COLORREF(color.blue()) << 16;
}

CString TextOfColour(const AcCmColor& color)
{
    CString text;
    if (color.isByColor())
        text.Format(_T("%d,%d,%d"), color.red(), color.green(), color.blue());
    else
        text.Format(_T("%d"), color.colorIndex());
    return text;
}

CString LayerValue(const CStringArray& fields)
{
    CString value;
    for (int i = 0; i < fields.GetSize(); ++i) value += fields[i] + _T("  ");
    return value;
}

// LayerValue separates its fields with blanks, so a name containing one would read as two fields
// and shift those after it.
bool IsStorableLayerName(const CString& name) { return !name.IsEmpty() && name.FindOneOf(_T(" \t")) < 0; }

// An empty alias passes, unlike an empty layer name.
bool IsStorableAlias(const CString& alias) { return alias.FindOneOf(_T(",*; \t")) < 0; }
