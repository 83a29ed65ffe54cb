#pragma once
// The DXF frame the smaller symbol table records share: the subclass marker, the name, then the record's own
// groups.
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTable.h"

namespace hostdb {

// DXF reading shared by the records: the subclass marker, the name, then the caller's groups.
template <typename F>
Acad::ErrorStatus readRecordGroups(AcDbDxfFiler* filer, AcDbSymbolTableRecord* rec, const ACHAR* marker, F onItem)
{
    if (!filer->atSubclassData(marker)) return Acad::eBadDxfSequence;
    resbuf rb;
    while (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == AcDb::kDxfSymbolTableName)
            rec->setName(rb.resval.rstring);
        else
            onItem(rb);
    }
    return filer->filerStatus();
}

// Opens a record's DXF part: the subclass marker, the name and the flags.
inline void writeHead(AcDbDxfFiler* filer, const AcDbSymbolTableRecord* rec, const ACHAR* marker,
                      Adesk::Int16 flags = 0)
{
    filer->writeString(AcDb::kDxfSubclass, marker);
    filer->writeString(AcDb::kDxfSymbolTableName, rec->name());
    filer->writeInt16(AcDb::kDxfInt16, flags);
}

}  // namespace hostdb
