/*
 * Trims the name in place before comparing, so the caller's entry is changed even when a message
 * comes back.
 */
#include "green/ui/SpeciesEntry.h"

CString CheckSpeciesEntry(SZParam& entry, bool addMode, const std::vector<CString>& keys)
{
    entry.blockName.Trim();
    if (entry.blockName.IsEmpty()) return _T("块(图案)名不能为空");
    if (addMode)
        for (const CString& key : keys)
            if (key == entry.blockName) return _T("该树种已经存在");
    return CString();
}
