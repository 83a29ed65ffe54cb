#pragma once
// The lookup of a symbol table record by name that the commands share.
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbSymbolTables.h"

// The record of that name in the working drawing's table of the given kind; null when the table cannot be
// opened or the name is not there.
template <class Table>
AcDbObjectId FindRecordId(const ACHAR* name)
{
    Table* pTable = nullptr;
    AcDbObjectId id;
    if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(pTable, AcDb::kForRead) != Acad::eOk)
        return id;
    if (pTable->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    pTable->close();
    return id;
}
