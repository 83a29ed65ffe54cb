/*
 * Turns the attribute list into one text and back, and finds separators in a name or tag that the
 * text form could not carry.
 */
#include "parcel/core/AttributeListText.h"

#include "base/string/StringUtils.h"
#include "sys/Crt.h"

CString FormatAttributeList(const ParcelAttributeList& list)
{
    CString text;
    for (int i = 0; i < list.GetSize(); ++i) {
        CString entry;
        entry.Format(_T("%s,%s,%d;"), static_cast<LPCTSTR>(list[i].name), static_cast<LPCTSTR>(list[i].tag),
                     list[i].flag);
        text += entry;
    }
    // The loop ends each entry with ";", so the last one is removed: two entries give
    // "A,T1,1;B,T2,0", and an empty list gives an empty text.
    text.TrimRight(_T(";"));
    return text;
}

void ParseAttributeList(const CString& text, ParcelAttributeList& list)
{
    CStringArray entries;
    JxString(text, _T(";"), entries);
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray fields;
        JxString(entries[i], _T(","), fields);
        // A name holding a comma yields four fields instead of three, so its entry is dropped.
        if (fields.GetSize() != 3) continue;
        CParcelAttribute entry;
        entry.name = fields[0];
        entry.tag = fields[1];
        entry.flag = _ttoi(fields[2]);
        list.Add(entry);
    }
}

TCHAR AttributeListSeparatorIn(const CString& text)
{
    const int at = text.FindOneOf(_T(",;"));
    // Returns the earliest separator of either kind: "A;B,C" gives ";".
    return at < 0 ? 0 : text[at];
}
