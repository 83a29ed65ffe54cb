/*
 * Orders a list of object ids by a key read from the drawing: a curve's length, its area, or the
 * text of a block attribute. The public functions first build a vector with one key per id, then a
 * shared helper sorts positions rather than ids and rewrites the caller's list. The sort is
 * stable, so ids with equal keys keep their incoming order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "base/curve/CurveCompare.h"
#include "base/entity/EntityOps.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"

namespace {

template <typename Key, typename Less>
void StableSortBy(AcDbObjectIdArray& ids, const std::vector<Key>& keys, Less less)
{
    // keys[i] must belong to ids[i]. Keys 3, 1, 2 give the order 1, 2, 0, so the second id comes
    // first.
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(keys[a], keys[b]); });
    AcDbObjectIdArray sorted;
    for (int i : order) sorted.append(ids[i]);
    ids = sorted;
}

std::wstring CodeOf(AcDbObjectId id, const CString& tag)
{
    std::wstring code;
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, id, AcDb::kForRead) != Acad::eOk) return code;
    AcDbObjectIterator* it = pRef->attributeIterator();
    for (it->start(); !it->done(); it->step())
        if (const AcDbAttribute* pAtt = AcDbAttribute::cast(it->entity()))
            if (tag.Compare(pAtt->tagConst()) == 0) code = pAtt->textStringConst();
    delete it;
    pRef->close();
    return code;
}

}  // namespace

void SortCurvesByLength(AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray kept;
    std::vector<double> lengths;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbCurve* pCurve = nullptr;
        // An id that cannot be opened as a curve drops out of the list here, which keeps kept and
        // lengths paired.
        if (acdbOpenObject(pCurve, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        double endParam = 0, length = 0;
        pCurve->getEndParam(endParam);
        pCurve->getDistAtParam(endParam, length);
        pCurve->close();
        kept.append(ids[i]);
        lengths.push_back(length);
    }
    StableSortBy(kept, lengths, std::less<double>());
    ids = kept;
}

void PaixuCruveByArea(AcDbObjectIdArray& ids, int largestFirst)
{
    std::vector<double> areas;
    for (int i = 0; i < ids.length(); ++i) {
        double area = 0;
        GetCurveArea(ids[i], area);
        areas.push_back(area);
    }
    if (largestFirst)
        StableSortBy(ids, areas, std::greater<double>());
    else
        StableSortBy(ids, areas, std::less<double>());
}

void PaiXuDkCode(AcDbObjectIdArray& ids)
{
    if (ids.length() < 2) return;
    std::vector<std::wstring> codes;
    for (int i = 0; i < ids.length(); ++i) codes.push_back(CodeOf(ids[i], g_Optbook.parcelCodeField));
    // Codes compare character by character, so 10 sorts before 9; an id without the attribute has
    // an empty code and comes first.
    StableSortBy(ids, codes, std::less<std::wstring>());
}
