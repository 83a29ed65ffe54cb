/*
 * Looks up a named colour in a UTF-16LE text file. ReadColorIndex loads all lines, then tries them
 * in order: the name must match at the start and the rest must parse as three numbers, otherwise
 * the search goes on with the next line.
 */
#include "symbolchooser/library/ColorIndex.h"

#include <cstdio>
#include <string>
#include <vector>

#include "sys/Crt.h"
#include "sys/FileApi.h"

namespace {

bool ReadUtf16Lines(const CString& path, std::vector<std::wstring>& lines)
{
    FILE* file = _tfopen(path, _T("rb"));
    if (!file) return false;
    std::wstring text;
    int lo;
    while ((lo = fgetc(file)) != EOF) {
        int hi = fgetc(file);
        if (hi == EOF) break;
        // The low byte comes first: bytes 41 00 (hex) give 0x0041, the letter A.
        text += static_cast<wchar_t>(lo | (hi << 8));
    }
    fclose(file);
    if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
    std::wstring line;
    for (wchar_t c : text) {
        if (c == L'\n') {
            lines.push_back(line);
            line.clear();
        } else if (c != L'\r') {
            line += c;
        }
    }
    // The last line may lack a line break.
    if (!line.empty()) lines.push_back(line);
    return true;
}

// "  12, 34 ,56 " as three numbers; false for anything else.
bool ParseRgb(CString rest, int rgb[3])
{
    int start = 0;
    for (int i = 0; i < 3; ++i) {
        int comma = rest.Find(_T(','), start);
        // The first two numbers need a comma after them and the third must have none: "12,34"
        // fails at i = 1, "1,2,3,4" at i = 2.
        if ((i < 2) != (comma >= 0)) return false;
        CString part = (comma < 0 ? rest.Mid(start) : rest.Mid(start, comma - start)).Trim();
        // Digits only, so a sign or a decimal point rejects the line; the size of a number is not
        // limited to 255.
        if (part.IsEmpty() || part.SpanIncluding(_T("0123456789")).GetLength() != part.GetLength()) return false;
        rgb[i] = _ttoi(part);
        start = comma + 1;
    }
    return true;
}

}  // namespace

int ReadColorIndex(const CString& path, const CString& name, int& red, int& green, int& blue)
{
    std::vector<std::wstring> lines;
    if (name.IsEmpty() || !ReadUtf16Lines(path, lines)) return 0;
    for (const std::wstring& text : lines) {
        CString line(text);
        if (line.Left(name.GetLength()) != name) continue;
        CString rest = line.Mid(name.GetLength());
        // "红" must not take the line of "红色" (a longer name): the name ends at a blank or the numbers.
        if (!rest.IsEmpty() && rest[0] != _T(' ') && rest[0] != _T('\t') && !(rest[0] >= _T('0') && rest[0] <= _T('9')))
            continue;
        int rgb[3];
        if (!ParseRgb(rest, rgb)) continue;
        red = rgb[0];
        green = rgb[1];
        blue = rgb[2];
        return 1;
    }
    return 0;
}
