/*
 * Checks a new category name against a list and fills one list from another, both by linear scans
 * that ignore letter case. The caller's name and chosen list are changed in place.
 */
#include "optbook/core/CategoryModel.h"

CategoryName CheckCategoryName(const CStringArray& listed, CString& name)
{
    name.Trim();
    if (name.IsEmpty()) return CategoryName::Empty;
    for (int i = 0; i < listed.GetSize(); ++i)
        if (listed[i].CompareNoCase(name) == 0) return CategoryName::Duplicate;
    return CategoryName::Usable;
}

int AddMissing(const CStringArray& all, CStringArray& chosen)
{
    int added = 0;
    for (int i = 0; i < all.GetSize(); ++i) {
        bool held = false;
        // The scan covers entries added in this same call, so "A" and "a" in `all` add only "A" to
        // an empty list.
        for (int j = 0; j < chosen.GetSize() && !held; ++j) held = chosen[j].CompareNoCase(all[i]) == 0;
        if (!held) {
            chosen.Add(all[i]);
            ++added;
        }
    }
    return added;
}
