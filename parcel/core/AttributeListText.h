#pragma once
// The drawing's parcel attribute list as one text ("属性"/"属性列表"): entries "name,tag,flag" joined by ";".
#include "base/settings/OptbookRecords.h"

using ParcelAttributeList = CArray<CParcelAttribute, CParcelAttribute&>;

// Every entry as "%s,%s,%d", joined by ";", trailing ";" removed.
CString FormatAttributeList(const ParcelAttributeList& list);
// Appends the entries of exactly three fields (name, tag, flag as an integer); other pieces are skipped.
void ParseAttributeList(const CString& text, ParcelAttributeList& list);
// The first separator of the text form ("," or ";") that a name or tag holds, 0 when none: such a name
// would split into other fields when the list is read back.
TCHAR AttributeListSeparatorIn(const CString& text);
