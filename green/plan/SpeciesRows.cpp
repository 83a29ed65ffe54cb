/*
 * Turns a selection of block references and hatches into species rows. CollectSpeciesRows selects
 * entities, sorts each into a block record or a hatch pattern, and merges equal ones into one row.
 * In whole-drawing mode the user's selection serves only as a sample of species, and the entities
 * counted come from a second selection over the drawing. The helpers recognise an entity's type by
 * whether it opens as that class. Library entries and the unit setting come from the shared
 * g_Optbook.
 */
#include "green/plan/SpeciesRows.h"

#include <map>
#include <cwchar>
#include <vector>

#include "base/curve/CurveCompare.h"
#include "base/curve/PtInRegion.h"
#include "base/hatch/HatchBounds.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurve.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/core/GreenLayers.h"

void BlockNameOfRecord(AcDbObjectId recordId, CString& name)
{
    AcDbObjectPointer<AcDbBlockTableRecord> record(recordId, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk) return;
    const ACHAR* text = nullptr;
    // The name is copied into the CString while the record is still open.
    if (record->getName(text) == Acad::eOk) name = text;
}

void SpeciesNameOfBlock(AcDbObjectId recordId, CString& name)
{
    CTreeXdata tree;
    if (tree.GetFrom(recordId))
        name = tree.text1;
    else
        BlockNameOfRecord(recordId, name);
}

// Scans in library order, so the first of several equal block names wins; species is left
// untouched when none matches.
bool FindSpeciesByKey(const CString& key, SZParam& species)
{
    for (INT_PTR i = 0; i < g_Optbook.treeSpecies.GetSize(); ++i)
        if (g_Optbook.treeSpecies[i].blockName == key) {
            species = g_Optbook.treeSpecies[i];
            return true;
        }
    return false;
}

namespace {

CString ConfiguredLayer(const ACHAR* key)
{
    LayerParam param;
    GetLayerParam(greenlayers::kGroup, key, param);
    return param.layerName;
}

// The block record of a reference, null for anything else.
AcDbObjectId BlockRecordOf(AcDbObjectId id)
{
    // Opening as AcDbBlockReference fails for any other class, so the open status doubles as the
    // type test.
    AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
    return reference.openStatus() == Acad::eOk ? reference->blockTableRecord() : AcDbObjectId();
}

// The pattern of a hatch; false for anything else.
bool PatternOf(AcDbObjectId id, CString& pattern)
{
    AcDbObjectPointer<AcDbHatch> hatch(id, AcDb::kForRead);
    if (hatch.openStatus() != Acad::eOk) return false;
    pattern = hatch->patternName();
    return true;
}

double CurveArea(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    double area = 0.0;
    if (curve.openStatus() == Acad::eOk) curve->getArea(area);
    return area;
}

void EraseAll(const AcDbObjectIdArray& ids)
{
    for (INT_PTR i = 0; i < ids.length(); ++i) {
        AcDbEntityPointer entity(ids[i], AcDb::kForWrite);
        if (entity.openStatus() == Acad::eOk) entity->erase();
    }
}

bool Contains(const AcDbObjectIdArray& ids, AcDbObjectId id)
{
    for (INT_PTR i = 0; i < ids.length(); ++i)
        if (ids[i] == id) return true;
    return false;
}

bool Contains(const CStringArray& texts, const CString& text)
{
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (texts[i] == text) return true;
    return false;
}

// Runs one filtered selection; ids stays as it was when the selection fails or is cancelled.
bool SelectEntities(const ACHAR* mode, const ACHAR* types, const ACHAR* prompt, AcDbObjectIdArray& ids)
{
    // Only a mode starting with a colon is given the prompt texts; the "X" search asks the user
    // nothing.
    const ACHAR* prompts[2] = {prompt, _T("选择错误,请重新选择!")};
    resbuf* filter = acutBuildList(RTDXF0, types, 0);
    ads_name ss;
    const int rc = acedSSGet(mode, mode[0] == ':' ? prompts : nullptr, nullptr, filter, ss);
    // Released before the result is tested, so both outcomes free the filter. The selection set
    // needs freeing only after success.
    acutRelRb(filter);
    if (rc != RTNORM) return false;
    SSToIds(ss, ids);
    acedSSFree(ss);
    return true;
}

}  // namespace

// The legends of a species table are themselves block references and hatches, so a whole-drawing
// count would take those on these layers for plants.
void DropStatisticsTableEntities(AcDbObjectIdArray& ids)
{
    const CString areaTable = ConfiguredLayer(greenlayers::kAreaTable);
    const CString speciesTable = ConfiguredLayer(greenlayers::kSpeciesTable);
    AcDbObjectIdArray kept;
    for (INT_PTR i = 0; i < ids.length(); ++i) {
        AcDbEntityPointer entity(ids[i], AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk) {
            // layer() hands over a string the caller must free, so it is copied into a CString
            // first.
            ACHAR* layer = entity->layer();
            const CString name = layer;
            acutDelString(layer);
            if (name == areaTable || name == speciesTable) continue;
        }
        kept.append(ids[i]);
    }
    ids = kept;
}

void CollectSampleSpecies(const AcDbObjectIdArray& sample, AcDbObjectIdArray& records, CStringArray& patterns)
{
    for (INT_PTR i = 0; i < sample.length(); ++i) {
        const AcDbObjectId record = BlockRecordOf(sample[i]);
        if (!record.isNull()) {
            if (!Contains(records, record)) records.append(record);
            continue;
        }
        CString pattern;
        if (PatternOf(sample[i], pattern) && !Contains(patterns, pattern)) patterns.Add(pattern);
    }
}

// The loops are fetched as curves in the drawing, measured, and erased again. The result is 1 when
// the hatch had loops, else 0 with an area of 0.
int HatchArea(AcDbObjectId hatchId, double& area)
{
    AcDbObjectIdArray loops;
    dist_hatch_getBoundsNew(hatchId, loops);
    // The depth count below looks only at earlier loops, so it relies on this sort placing every
    // enclosing loop before the loops it contains.
    PaixuCruveByArea(loops, 1);
    // A loop inside an even number of others bounds filled ground, inside an odd number a hole.
    area = 0.0;
    for (INT_PTR i = 0; i < loops.length(); ++i) {
        int depth = 0;
        for (INT_PTR j = 0; j < i; ++j)
            if (IsSubApart(loops[i], loops[j])) ++depth;
        // Nested loops of 100, 36 and 4 have depths 0, 1 and 2 and give 100 - 36 + 4 = 68.
        area += (depth % 2 ? -1.0 : 1.0) * CurveArea(loops[i]);
    }
    // Must come last, as both the areas and the inside tests read these curves.
    EraseAll(loops);
    return loops.length() > 0 ? 1 : 0;
}

void CollectSpeciesRows(SpeciesRowArray& rows, int includeHatches, int wholeDrawing)
{
    const ACHAR* types = includeHatches ? _T("INSERT,HATCH") : _T("INSERT");
    AcDbObjectIdArray selected;
    if (!SelectEntities(_T(":$"), types, includeHatches ? _T("\n选择树种图块,图案:") : _T("\n选择树种图块:"), selected))
        return;

    AcDbObjectIdArray counted = selected;
    AcDbObjectIdArray sampleRecords;
    CStringArray samplePatterns;
    if (wholeDrawing) {
        // Emptied first, so a whole-drawing search that finds nothing counts nothing instead of
        // falling back to the sample.
        counted.setLogicalLength(0);
        SelectEntities(_T("X"), types, nullptr, counted);
        DropStatisticsTableEntities(counted);
        CollectSampleSpecies(selected, sampleRecords, samplePatterns);
    }

    // With conversion on, areas in square millimetres become square metres: 2,500,000 becomes 2.5.
    const double areaFactor = g_Optbook.unitConversion ? 0.000001 : 1.0;
    std::vector<SpeciesRow> blockRows, hatchRows;
    // The maps hold indexes, which stay valid when a vector grows, where pointers to rows would
    // not. The vectors keep the order of first appearance, which the maps would lose.
    std::map<AcDbObjectId, size_t> blockRowOf;
    std::map<CString, size_t> hatchRowOf;
    for (INT_PTR i = 0; i < counted.length(); ++i) {
        const AcDbObjectId record = BlockRecordOf(counted[i]);
        CString pattern;
        if (!record.isNull()) {
            if (wholeDrawing && !Contains(sampleRecords, record)) continue;
            const auto found = blockRowOf.find(record);
            if (found != blockRowOf.end()) {
                SpeciesRow& row = blockRows[found->second];
                // The count is kept as text, so it is parsed, raised by one and written back: "1"
                // becomes "2".
                row.quantity.Format(_T("%d"), static_cast<int>(std::wcstol(row.quantity.GetString(), nullptr, 10)) + 1);
                continue;
            }
            SpeciesRow row;
            row.blockRecord = record;
            SpeciesNameOfBlock(record, row.speciesName);
            BlockNameOfRecord(record, row.blockName);
            row.quantity = _T("1");
            // The size before push_back is the index the new row is about to get.
            blockRowOf[record] = blockRows.size();
            blockRows.push_back(row);
        } else if (PatternOf(counted[i], pattern)) {
            if (wholeDrawing && !Contains(samplePatterns, pattern)) continue;
            double area = 0.0;
            HatchArea(counted[i], area);
            // Converted before it is added, so the row's running total stays in one unit.
            area *= areaFactor;
            const auto found = hatchRowOf.find(pattern);
            if (found != hatchRowOf.end()) {
                hatchRows[found->second].area += area;
                continue;
            }
            SpeciesRow row;
            row.kind = 0;
            row.speciesName = row.patternName = pattern;
            row.area = area;
            hatchRowOf[pattern] = hatchRows.size();
            hatchRows.push_back(row);
        }
    }
    // Block rows go first; DrawSpeciesTable opens its second table at the first hatch row that
    // follows a tree row.
    for (SpeciesRow& row : blockRows) rows.Add(row);
    for (SpeciesRow& row : hatchRows) rows.Add(row);
}
