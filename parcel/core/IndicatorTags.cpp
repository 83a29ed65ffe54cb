/*
 * Reorders a tag list by moving single tags and merges lists without repeats; both go through
 * IndexOf, where the first match counts.
 */
#include "parcel/core/IndicatorTags.h"

namespace {

int IndexOf(const CStringArray& tags, const CString& tag)
{
    for (int i = 0; i < tags.GetSize(); ++i)
        if (tags[i] == tag) return i;
    return -1;
}

void MoveTo(CStringArray& tags, const CString& tag, int position)
{
    const int at = IndexOf(tags, tag);
    if (at < 0 || at == position) return;
    tags.RemoveAt(at);
    tags.InsertAt(position, tag);
}

}  // namespace

void OrderIndicatorTags(CStringArray& tags, const CString& parcelCodeField, const CString& landUseField,
                        const CString& landAreaField)
{
    // A lone tag taken out and put back at position 1 would leave an empty element at 0.
    if (tags.GetSize() < 2) return;
    // Has to come first: moved to 0 after the others, it would push another tag in between.
    MoveTo(tags, parcelCodeField, 0);
    // Each moved to position 1 pushes the ones before it back, so the last one moved ends first.
    for (const CString& tag : {landAreaField, CString(_T("建筑限高")), CString(_T("建筑密度")), CString(_T("容积率")),
                               CString(_T("绿地率")), landUseField})
        MoveTo(tags, tag, 1);
}

void AppendNewTags(CStringArray& tags, const CStringArray& more)
{
    // The search covers tags added by this loop too, so a repeat within more is added once.
    for (int i = 0; i < more.GetSize(); ++i)
        if (IndexOf(tags, more[i]) < 0) tags.Add(more[i]);
}
