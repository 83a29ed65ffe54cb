// The drawing-wide selections of the earthwork commands ("X" with a type and layer filter), read from the
// layouts' entity lists: one pass over the entities, in drawing (creation) order.
#include <algorithm>
#include <utility>
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "soilcalc/regions/Regions.h"
#include "sys/Crt.h"

namespace {

// Every entity of a layout of the working drawing whose DXF type is the one given (any when null) and whose
// layer is one of the names (any when null), compared as the selection filter does, without case.
void SelectInSpaces(const ACHAR* dxfType, const CStringArray* layerNames, AcDbObjectIdArray& ids)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    // Layer names resolve to the layers' records, which the symbol table finds without case.
    std::vector<AcDbObjectId> layers;
    AcDbLayerTable* pLayers = nullptr;
    if (layerNames && db->getLayerTable(pLayers, AcDb::kForRead) == Acad::eOk) {
        for (int k = 0; k < layerNames->GetSize(); ++k) {
            AcDbObjectId id;
            if (!(*layerNames)[k].IsEmpty() && pLayers->getAt((*layerNames)[k], id) == Acad::eOk) layers.push_back(id);
        }
        pLayers->close();
    }
    if (layerNames && layers.empty()) return;
    AcDbBlockTable* pTable = nullptr;
    if (db->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    std::vector<AcDbObjectId> spaces;
    AcDbBlockTableIterator* pIt = nullptr;
    if (pTable->newIterator(pIt) == Acad::eOk) {
        for (; !pIt->done(); pIt->step()) {
            AcDbObjectId id;
            AcDbBlockTableRecord* pRecord = nullptr;
            if (pIt->getRecordId(id) != Acad::eOk || acdbOpenObject(pRecord, id, AcDb::kForRead) != Acad::eOk) continue;
            if (pRecord->isLayout()) spaces.push_back(id);
            pRecord->close();
        }
        delete pIt;
    }
    pTable->close();
    // Each layout lists its entities in the order they were made; the lists of several are merged by handle.
    std::vector<std::pair<Adesk::UInt64, AcDbObjectId>> found;
    int spacesFound = 0;
    for (AcDbObjectId space : spaces) {
        AcDbBlockTableRecord* pRecord = nullptr;
        if (acdbOpenObject(pRecord, space, AcDb::kForRead) != Acad::eOk) continue;
        const AcDbObjectIdArray entities = pRecord->entityIds();
        pRecord->close();
        const size_t before = found.size();
        for (int i = 0; i < entities.length(); ++i) {
            AcDbEntity* pEnt = nullptr;
            if (entities[i].isErased() || acdbOpenAcDbEntity(pEnt, entities[i], AcDb::kForRead) != Acad::eOk) continue;
            const bool wanted =
                (!dxfType || _tcsicmp(pEnt->isA()->dxfName(), dxfType) == 0) &&
                (!layerNames || std::find(layers.begin(), layers.end(), pEnt->layerId()) != layers.end());
            pEnt->close();
            if (wanted) found.push_back({0, entities[i]});
        }
        if (found.size() > before) ++spacesFound;
    }
    if (spacesFound > 1) {
        for (auto& f : found) f.first = f.second.handle().value();
        std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    for (const auto& f : found) ids.append(f.second);
}

}  // namespace

void SelectOnLayers(const ACHAR* dxfType, const CStringArray& layerNames, AcDbObjectIdArray& ids)
{
    SelectInSpaces(dxfType, &layerNames, ids);
}

void SelectOnLayer(const ACHAR* dxfType, const CString& layerName, AcDbObjectIdArray& ids)
{
    CStringArray names;
    names.Add(layerName);
    SelectOnLayers(dxfType, names, ids);
}

void SelectAll(const ACHAR* dxfType, AcDbObjectIdArray& ids) { SelectInSpaces(dxfType, nullptr, ids); }
