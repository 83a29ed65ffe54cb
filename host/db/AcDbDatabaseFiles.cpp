#include "db/AcDbDatabase.h"

#include "db/AcDbIdMapping.h"

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& out) { out = nullptr; return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& out, AcDbObjectId) { out = nullptr; return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& out, const AcDbObjectIdArray&, const AcGePoint3d&) { out = nullptr; return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId&, const ACHAR*, AcDbDatabase*, bool) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId&, const ACHAR*, const ACHAR*, AcDbDatabase*, bool) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d&, AcDbDatabase*, bool) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray&, const AcDbObjectId&, AcDbIdMapping&, bool) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray&, const AcDbObjectId&, AcDbIdMapping&, AcDb::DuplicateRecordCloning, bool) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR*, const ACHAR*) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus acdbLoadLineTypeFile(const ACHAR* ltname, const ACHAR* fname, AcDbDatabase* pDb)
{
    AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
    return db ? db->loadLineTypeFile(ltname, fname) : Acad::eNoDatabase;
}
