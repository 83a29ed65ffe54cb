/*
 * Turns the text of a point file into coordinates by means of a template. ParseTemplate expects
 * the bracketed form NormaliseTemplate makes and yields the keys and separators ParseRecord cuts a
 * record with. TemplateLineCount gives the number of lines JoinRecord needs to build one record
 * from the output of SplitFileLines. The name functions at the end work on a separate,
 * star-separated list.
 */
#include "landform/core/PointFileFormat.h"

#include <cmath>

CString NormaliseTemplate(const CString& text)
{
    CString result = text;
    for (const wchar_t* key : {L"I", L"X", L"Y", L"Z", L"N"}) {
        CString bracketed;
        bracketed.Format(L"[%s]", key);
        // Matching is case-sensitive, so a small x is not taken for a key.
        if (result.Find(bracketed) < 0) result.Replace(key, bracketed);
    }
    return result;
}

int TemplateLineCount(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    int lines = 1;
    for (int i = 0; i < trimmed.GetLength(); ++i)
        if (trimmed[i] == L'\n') ++lines;
    return lines;
}

bool ParseTemplate(const CString& text, RecordTemplate& parsed)
{
    parsed.separators.RemoveAll();
    parsed.keys.RemoveAll();
    CString rest = text;
    // Without the outer brackets "[X],[Y],[Z]" is "X],[Y],[Z": each pass takes the key before "]"
    // and the separator up to "[", and the final Z remains as the last key.
    rest.TrimLeft(L'[');
    rest.TrimRight(L']');
    while (!rest.IsEmpty()) {
        const int close = rest.Find(L']'), open = rest.Find(L'[');
        if (close < 0 || open < 0) break;
        // A key must stand before its "]", and the separator after it.
        if (close == 0 || open < close) return false;
        parsed.separators.Add(rest.Mid(close + 1, open - close - 1));
        parsed.keys.Add(rest.Mid(close - 1, 1));
        rest = rest.Mid(open + 1);
        rest.Trim();
    }
    if (!rest.IsEmpty()) parsed.keys.Add(rest);
    // Fails for an empty template, and for "[X],[", which leaves one key and one separator.
    return parsed.keys.GetSize() == parsed.separators.GetSize() + 1;
}

namespace {

struct ReadCoordinates {
    bool x = false, y = false, z = false;
    bool all() const { return x && y && z; }
};

bool TakeField(const CString& key, const CString& field, AcGePoint3d& point, ReadCoordinates& read)
{
    if (key == L"I" || key == L"N") return true;
    double* target = nullptr;
    bool* mark = nullptr;
    if (key == L"X") target = &point.x, mark = &read.x;
    if (key == L"Y") target = &point.y, mark = &read.y;
    if (key == L"Z") target = &point.z, mark = &read.z;
    if (!target) return false;
    const double value = LeadingNumber(field);
    if (!std::isfinite(value)) return false;
    *target = value;
    *mark = true;
    return true;
}

}  // namespace

bool ParseRecord(const RecordTemplate& parsed, CString record, AcGePoint3d& point)
{
    const int k = parsed.separators.GetSize();
    if (k < 2 || parsed.keys.GetSize() != k + 1) return false;
    // Works on a copy, so a record that fails halfway leaves the caller's point unchanged.
    AcGePoint3d result = point;
    ReadCoordinates read;
    for (int i = 0; i < k; ++i) {
        // Refuses a missing separator (−1) as well as an empty field (0).
        const int at = record.Find(parsed.separators[i]);
        if (at <= 0) return false;
        CString field = record.Left(at);
        record = record.Mid(at + parsed.separators[i].GetLength());
        record.Trim();
        field.Trim();
        if (!TakeField(parsed.keys[i], field, result, read)) return false;
    }
    // The last field has no separator after it. It is read only while a coordinate is still
    // missing, so in "1,10,20,5,tree" the closing name is not examined.
    if (!read.all() && !record.IsEmpty() && !TakeField(parsed.keys[k], record, result, read)) return false;
    if (!read.all()) return false;
    point = result;
    return true;
}

void SplitFileLines(const CString& text, CStringArray& lines)
{
    // Lines already in the array are kept; only blank ones added here are removed at the end.
    const int first = lines.GetSize();
    const int length = text.GetLength();
    // CR, LF and CR LF each end a line.
    for (int start = 0; start < length;) {
        int end = start;
        while (end < length && text[end] != L'\r' && text[end] != L'\n') ++end;
        CString line = text.Mid(start, end - start);
        line.Trim();
        lines.Add(line);
        start = end + (end + 1 < length && text[end] == L'\r' && text[end + 1] == L'\n' ? 2 : 1);
    }
    while (lines.GetSize() > first && lines[lines.GetSize() - 1].IsEmpty()) lines.RemoveAt(lines.GetSize() - 1);
}

bool JoinRecord(const CStringArray& lines, int first, int count, CString& record)
{
    // Subtracting avoids the overflow that first + count could cause.
    if (count < 1 || first < 0 || lines.GetSize() - first < count) return false;
    record = lines[first];
    for (int i = 1; i < count; ++i) record += L"\r\n" + lines[first + i];
    record.TrimRight();
    return true;
}

void SplitNameList(const CString& list, CStringArray& names)
{
    CString rest = list;
    CString trimmed = list;
    if (trimmed.Trim().IsEmpty()) return;
    for (int at = rest.Find(L"***"); at >= 0; at = rest.Find(L"***")) {
        names.Add(rest.Left(at));
        // Skips one star and trims the others, so "A***B***" gives A and B.
        rest = rest.Mid(at + 1);
        rest.Trim(L'*');
    }
    names.Add(rest);
}

CString JoinNameList(const CStringArray& names)
{
    CString list;
    for (const CString& name : names) list += name + L"***";
    list.TrimRight(L'*');
    return list;
}

int FindName(const CStringArray& names, const CString& name)
{
    // Of names differing only in case, the first is returned.
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return i;
    return -1;
}
