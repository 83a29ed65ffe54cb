/*
 * Translates between record ids and names by fetching the objects without opening them, so each
 * function holds a ScopedRead while it reads one. Failed lookups are not reported as errors:
 * nameOf gives the fallback and idOf a null id.
 */
#include "db/entities/internal/SymbolNames.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbTableRecords.h"
#include "db/internal/DbImpl.h"

namespace hostdb::names {

std::wstring nameOf(AcDbObjectId record, const wchar_t* fallback)
{
    const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(acdbObjectOf(record));
    // Also taken for an object that is no symbol table record. The fallback becomes a
    // std::wstring, so it must not be null.
    if (rec == nullptr) return fallback;
    AcDbObjectAccess::ScopedRead read(rec);
    return rec->name();
}

AcDbObjectId idOf(AcDbDatabase* db, Table table, const std::wstring& name)
{
    if (db == nullptr || name.empty()) return AcDbObjectId::kNull;
    AcDbObjectId tableId;
    // A new Table value needs its case here, or tableId keeps its default.
    switch (table) {
        case Table::kBlock: tableId = db->blockTableId(); break;
        case Table::kTextStyle: tableId = db->textStyleTableId(); break;
        case Table::kDimStyle: tableId = db->dimStyleTableId(); break;
        case Table::kLayer: tableId = db->layerTableId(); break;
        case Table::kLinetype: tableId = db->linetypeTableId(); break;
    }
    const AcDbSymbolTable* t = AcDbSymbolTable::cast(acdbObjectOf(tableId));
    if (t == nullptr) return AcDbObjectId::kNull;
    AcDbObjectAccess::ScopedRead read(t);
    AcDbObjectId id;
    return t->getAt(name.c_str(), id) == Acad::eOk ? id : AcDbObjectId::kNull;
}

}  // namespace hostdb::names
