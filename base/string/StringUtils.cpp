/*
 * Splits separated texts into trimmed pieces and looks up texts in an array or in a fixed table of
 * colour names.
 */
#include "base/string/StringUtils.h"

void JxString(CString text, CString separator, CStringArray& pieces)
{
    CString rest = text;
    if (CString(rest).Trim().IsEmpty()) return;
    // With an empty separator the loop below would cut nothing off and could not advance, so the
    // whole text becomes one piece.
    if (separator.IsEmpty()) {
        pieces.Add(rest.Trim());
        return;
    }
    // "a,,b" gives "a", "" and "b"; the part after the last separator is added behind the loop.
    for (int at = rest.Find(separator); at >= 0; at = rest.Find(separator)) {
        pieces.Add(rest.Left(at).Trim());
        rest = rest.Mid(at + separator.GetLength());
    }
    pieces.Add(rest.Trim());
}

int FindStringInArr(const CStringArray& array, CString text, int& index)
{
    index = -1;
    for (int i = 0; i < array.GetSize(); ++i) {
        if (array[i] == text) {
            index = i;
            return 1;
        }
    }
    return 0;
}

int GetColorIndex(CString colorName, unsigned int& index)
{
    static const wchar_t* const kNames[] = {L"红色", L"黄色", L"绿色", L"青色", L"蓝色", L"紫色", L"白色"};
    for (unsigned int i = 0; i < 7; ++i) {
        if (colorName == kNames[i]) {
            // The table starts at 0 and the AutoCAD colour numbers at 1, so "绿色" at position 2
            // gives 3.
            index = i + 1;
            return 1;
        }
    }
    return 0;
}
