/*
 * Finds the tooltip text for a list of entities and can shorten it to a given size. Each entity is
 * tried in turn as a city block, a label and a woodland, and the first reader that succeeds ends
 * the search. A reader returns false when the entity lacks its data, which hands the entity on to
 * the next one.
 */
#include "parcel/graph/ParcelTooltip.h"

#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/dict/DrawingDict.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelIndex.h"

namespace {

CString CityBlockLayer()
{
    LayerParam param;
    if (!GetLayerParam(_T("分图图则"), _T("街坊范围"), param)) return CString();
    return param.layerName;
}

bool SheetScale(AcDbObjectId id, CString& text)
{
    double scale = 0.0;
    // Zero and negative scales are refused before the division. Adding 0.5 rounds to the nearest
    // whole number: 0.15 gives 6666.67 and is shown as 1:6667.
    if (!getFence(id, 1, scale) || scale <= 0.0) return false;
    text.Format(_T("分图比例(1:%u)"), static_cast<unsigned int>(1000.0 / scale + 0.5));
    return true;
}

bool LabelIndicators(AcDbObjectId id, CString& text)
{
    CDistParcelDimDict graph;
    if (!graph.GetFrom(id)) return false;
    double area = 0.0;
    GetParcelArea(graph.ids, area);
    CStringArray tags, values;
    GetAttdefByBlkRef(id, tags, values);
    OrderByAttributeList(tags, values);
    text.Empty();
    for (int i = 0; i < tags.GetSize(); ++i) {
        CString line;
        // The land area is worked out from the outlines at this moment, not taken from the
        // attribute, so it is right even when the attribute lags behind.
        if (tags[i] == g_Optbook.landAreaField)
            line.Format(_T("%s=  %0.2f\n"), tags[i].GetString(), area / 10000.0);
        else
            line.Format(_T("%s=  %s\n"), tags[i].GetString(), values[i].GetString());
        text += line;
    }
    text.TrimRight();
    return true;
}

bool Woodland(AcDbObjectId id, CString& text)
{
    CDistWoodData wood;
    if (!wood.GetFrom(id)) return false;
    CStringArray parts;
    JxString(wood.text1, _T(","), parts);
    text.Empty();
    for (int i = 0; i < parts.GetSize(); ++i) {
        CStringArray fields;
        JxString(parts[i], _T(":"), fields);
        // Parts that are not a pair are skipped: "A:12,B,C:3" gives lines for A and C.
        if (fields.GetSize() != 2) continue;
        CString line;
        line.Format(_T("%s：%s\n"), fields[0].GetString(), fields[1].GetString());
        text += line;
    }
    return true;
}

}  // namespace

void OrderByAttributeList(CStringArray& tags, CStringArray& values)
{
    std::vector<std::vector<int>> byEntry(static_cast<size_t>(g_Optbook.parcelAttributes.GetSize()));
    for (int i = 0; i < tags.GetSize(); ++i)
        for (int k = 0; k < g_Optbook.parcelAttributes.GetSize(); ++k) {
            const CParcelAttribute& entry = g_Optbook.parcelAttributes[k];
            // An entry with flag 0 claims no tag, though a later entry of the same name may. Tags
            // without a claim drop out, and the break gives a tag one place at most: with entries
            // B and C, the tags C, X, B become B, C.
            if (entry.flag != 0 && entry.name == tags[i]) {
                byEntry[static_cast<size_t>(k)].push_back(i);
                break;
            }
        }
    CStringArray orderedTags, orderedValues;
    for (const std::vector<int>& pairs : byEntry)
        for (int i : pairs) {
            orderedTags.Add(tags[i]);
            orderedValues.Add(i < values.GetSize() ? values[i] : CString());
        }
    tags.Copy(orderedTags);
    values.Copy(orderedValues);
}

bool ParcelTooltipOf(const AcDbObjectIdArray& entities, CString& text)
{
    const CString cityBlocks = CityBlockLayer();
    for (int i = 0; i < entities.length(); ++i) {
        // A city block without a usable scale goes on to the other readers.
        if (!cityBlocks.IsEmpty() && EntityLayer(entities[i]) == cityBlocks && SheetScale(entities[i], text))
            return true;
        if (LabelIndicators(entities[i], text) || Woodland(entities[i], text)) return true;
    }
    return false;
}

CString FitTooltip(const CString& text, int size)
{
    if (text.GetLength() < size) return text;
    // One place is kept for the closing null. With size 10, lines of 2, 6 and 2 characters are
    // first cut to nine characters and then back to the first line, as the break after the second
    // is already lost. A first line that is too long leaves an empty text.
    CString cut = text.Left(size - 1);
    const int lineEnd = cut.ReverseFind(_T('\n'));
    return lineEnd >= 0 ? cut.Left(lineEnd) : CString();
}
