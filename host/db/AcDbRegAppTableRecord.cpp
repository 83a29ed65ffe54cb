/*
 * Files a symbol table record that has no data of its own. The DWG methods pass straight to the
 * base class, while the DXF ones let the base go first and then handle this class's own section.
 */
#include "db/AcDbTableRecords.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/internal/SymbolRecordDxf.h"

using hostdb::readRecordGroups;
using hostdb::writeHead;

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;
AcDbRegAppTableRecord::~AcDbRegAppTableRecord() = default;
Acad::ErrorStatus AcDbRegAppTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    return AcDbSymbolTableRecord::dwgOutFields(filer);
}
Acad::ErrorStatus AcDbRegAppTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    return AcDbSymbolTableRecord::dwgInFields(filer);
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer);
    // A base failure ends the output before this class's section is begun.
    if (es != Acad::eOk) return es;
    writeHead(filer, this, L"AcDbRegAppTableRecord");
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer)
{
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer);
    if (es != Acad::eOk) return es;
    // The callback ignores each group it is given, as there is no field to fill.
    return readRecordGroups(filer, this, L"AcDbRegAppTableRecord", [](const resbuf&) {});
}
