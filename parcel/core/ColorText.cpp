/*
 * Converts colour texts between index, name and red-green-blue form, and reads number texts in a
 * chosen base. A text of one to three digits counts as an index, and a text with commas goes
 * through ParseRgb. ColorCellText turns a stored text into what a cell shows, and ColorStoredText
 * turns the cell back into what is stored. SwapColorByteOrder works on text too and relies on
 * ParseNumberText for its three bytes.
 */
#include "parcel/core/ColorText.h"

#include "base/string/StringUtils.h"
#include "db/AcCmColor.h"
#include <climits>

#include "sys/Crt.h"

namespace {

// The two tables run in parallel: entry i holds the name and the RGB value of index i + 1. The
// limit 7 is repeated in ColorIndexName and ColorTextName and must follow any change in length.
const wchar_t* const kColorNames[] = {L"红色", L"黄色", L"绿色", L"青色", L"蓝色", L"紫色", L"白色"};
const unsigned int kNamedRgb[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF};

bool AllDigits(const CString& text)
{
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < L'0' || text[i] > L'9') return false;
    return true;
}

// Exactly three comma-separated numbers 0-255.
bool ParseRgb(const CString& text, unsigned int& rgb)
{
    CStringArray parts;
    JxString(text, _T(","), parts);
    if (parts.GetSize() != 3) return false;
    unsigned int value = 0;
    for (int i = 0; i < 3; ++i) {
        // A sign or a blank inside a part fails here. The length limit keeps _ttoi within range
        // before the test against 255.
        if (!AllDigits(parts[i]) || parts[i].GetLength() > 3) return false;
        const int c = _ttoi(parts[i]);
        if (c > 255) return false;
        // Each part pushes the earlier ones up a byte: "255,0,0" goes 0xFF, 0xFF00, 0xFF0000.
        value = (value << 8) | unsigned(c);
    }
    // Written only after all three parts pass, so a refused text leaves the caller's value alone.
    rgb = value;
    return true;
}

}  // namespace

CString ColorIndexName(int index) { return index >= 1 && index <= 7 ? CString(kColorNames[index - 1]) : CString(); }

CString ColorTextName(const CString& text)
{
    CString t = text;
    t.Trim();
    // Leading zeros are accepted, so "007" gives the name of index 7. "8" ends here with an empty
    // name and is not tried as RGB.
    if (AllDigits(t) && t.GetLength() <= 3) return ColorIndexName(_ttoi(t));
    unsigned int rgb = 0;
    if (!ParseRgb(t, rgb)) return CString();
    for (int i = 0; i < 7; ++i)
        if (kNamedRgb[i] == rgb) return kColorNames[i];
    return CString();
}

CString ColorCellText(const CString& text)
{
    const CString name = ColorTextName(text);
    // Falls back on the untrimmed original, so a text without a name is shown exactly as it was.
    return name.IsEmpty() ? text : name;
}

CString ColorStoredText(const CString& cell)
{
    unsigned int index = 0;
    if (!GetColorIndex(cell, index)) return cell;
    CString number;
    number.Format(_T("%u"), index);
    return number;
}

unsigned int ColorTextRgb(const CString& text)
{
    CString t = text;
    t.Trim();
    if (t.Find(L',') < 0) {
        unsigned int index = 0;
        // The name look-up goes first and plain digits are read only when it fails.
        if (!GetColorIndex(t, index) && AllDigits(t) && t.GetLength() <= 3) index = unsigned(_ttoi(t));
        // The range test must come before the cast, because 256 would wrap to 0 in eight bits.
        return index >= 1 && index <= 255 ? AcCmColor::lookUpRGB(Adesk::UInt8(index)) : 0xFFFFFF;
    }
    unsigned int rgb = 0;
    return ParseRgb(t, rgb) ? rgb : 0xFFFFFF;
}

NumberTextResult ParseNumberText(const CString& text, int base, long long& value)
{
    // Tested before any digit, so "1.9" in base 8 is a Fraction, not a BadDigit. An empty text or
    // a lone "-" runs through no digit and gives 0 with Ok.
    if (text.Find(L'.') >= 0) return NumberTextResult::Fraction;
    int i = 0;
    const bool negative = !text.IsEmpty() && text[0] == L'-';
    if (negative) i = 1;
    long long sum = 0;
    for (; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        int digit = 0;
        if (base == 16 && c >= L'A' && c <= L'F')
            digit = 10 + (c - L'A');
        else if (base == 16 && c >= L'a' && c <= L'f')
            digit = 10 + (c - L'a');
        else if (c >= L'0' && c <= L'9')
            digit = c - L'0';
        if (digit >= base) return NumberTextResult::BadDigit;
        // Saturates instead of overflowing on absurdly long texts.
        if (sum > (LLONG_MAX - digit) / base) return NumberTextResult::BadDigit;
        // "1F" in base 16 goes 1, then 1 * 16 + 15 = 31.
        sum = sum * base + digit;
    }
    value = negative ? -sum : sum;
    return NumberTextResult::Ok;
}

CString NumberTextMessage(NumberTextResult result)
{
    switch (result) {
        case NumberTextResult::Fraction: return _T("不支持小数转换！");
        case NumberTextResult::BadDigit: return _T("输入的数字字符不正确！");
        default: return CString();
    }
}

unsigned int SwapColorByteOrder(unsigned int color)
{
    // Through the six-place hexadecimal text: last two, middle two and first two places recombined.
    CString hex;
    // The mask keeps the text at exactly six places, which the offsets below need. 0xFF8000 gives
    // "FF8000", so low is 0x00, middle 0x80, high 0xFF, and the result is 0x0080FF.
    hex.Format(_T("%06X"), color & 0xFFFFFF);
    const int n = hex.GetLength();
    long long low = 0, middle = 0, high = 0;
    // The results are not checked because %X yields only hexadecimal digits, which base 16
    // accepts.
    ParseNumberText(hex.Mid(n - 2, 2), 16, low);
    ParseNumberText(hex.Mid(n - 4, 2), 16, middle);
    ParseNumberText(hex.Mid(0, 2), 16, high);
    return unsigned(low << 16 | middle << 8 | high);
}
