/*
 * Moves result-buffer chains between a record and a drawing object, in either of two places:
 * extended data or an Xrecord in the extension dictionary. SetTo and the GetFrom pair here use
 * extended data and handle the head alone; derived records add their fields and choose the place.
 * Both GetXDict overloads end in XrecordChain. Calls taking an id open and close the object
 * themselves, while those taking a pointer work on an object the caller holds open.
 */
#include "base/record/VoData.h"

#include "base/record/RecordChain.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbTableRecords.h"
#include "db/AcDbXrecord.h"

using namespace record;

namespace {

// Extended data may only name applications registered in the object's own database.
void RegisterApplication(AcDbDatabase* pDb, const ACHAR* appName)
{
    if (!pDb) return;
    AcDbRegAppTable* pTable = nullptr;
    if (pDb->getRegAppTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    // Opened for read and upgraded only when the name is missing, so an already registered name
    // needs no write access to the table.
    if (!pTable->has(appName) && pTable->upgradeOpen() == Acad::eOk) {
        AcDbRegAppTableRecord* pRecord = new AcDbRegAppTableRecord;
        pRecord->setName(appName);
        // Once added, the record belongs to the database and is closed; a refused one is still
        // owned here and is deleted.
        if (pTable->add(pRecord) == Acad::eOk)
            pRecord->close();
        else
            delete pRecord;
    }
    pTable->close();
}

// The chain of the Xrecord under appName in the dictionary; null when the entry is missing or no Xrecord.
resbuf* XrecordChain(AcDbObjectId dictId, const ACHAR* appName)
{
    AcDbDictionary* pDict = nullptr;
    if (dictId.isNull() || acdbOpenObject(pDict, dictId, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectId entryId;
    Acad::ErrorStatus es = pDict->getAt(appName, entryId);
    // Closed before es is tested, so the missing-entry return leaves nothing open.
    pDict->close();
    if (es != Acad::eOk) return nullptr;
    AcDbXrecord* pRecord = nullptr;
    if (acdbOpenObject(pRecord, entryId, AcDb::kForRead) != Acad::eOk) return nullptr;
    resbuf* pChain = nullptr;
    // rbChain hands out a newly allocated chain that outlives the closed Xrecord; releasing it
    // falls to whoever receives it.
    pRecord->rbChain(&pChain);
    pRecord->close();
    return pChain;
}

}  // namespace

CVoData::CVoData() : version(1), appName(_T("7")) {}

int CVoData::SetTo(AcDbObjectId id)
{
    ChainBuilder out(*this);
    SetXData(id, out.chain());
    return 1;
}

int CVoData::GetFrom(AcDbObject* pObj)
{
    return ReadRecordWith(*this, FetchXData(*this, pObj), [](ChainCursor&, CVoData&) { return true; });
}

int CVoData::GetFrom(AcDbObjectId id)
{
    return ReadRecordWith(*this, FetchXData(*this, id), [](ChainCursor&, CVoData&) { return true; });
}

int CVoData::SetXData(AcDbObjectId id, const resbuf* pChain)
{
    // Has to precede setXData, which rejects a chain whose 1001 name is not registered.
    RegisterApplication(id.database(), appName);
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForWrite) != Acad::eOk) return 0;
    pObj->setXData(pChain);
    pObj->close();
    return 1;
}

int CVoData::GetXData(AcDbObject* pObj, resbuf*& pChain)
{
    pChain = pObj ? pObj->xData(appName) : nullptr;
    return pChain ? 1 : 0;
}

int CVoData::GetXData(AcDbObjectId id, resbuf*& pChain)
{
    pChain = nullptr;
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return 0;
    int found = GetXData(pObj, pChain);
    pObj->close();
    return found;
}

int CVoData::SetXDict(AcDbObjectId id, const resbuf* pChain)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForWrite) != Acad::eOk) return 0;
    // Creating the dictionary needs the object open for write, hence the mode above even when a
    // dictionary already exists.
    if (pObj->extensionDictionary().isNull()) pObj->createExtensionDictionary();
    AcDbObjectId dictId = pObj->extensionDictionary();
    pObj->close();
    AcDbDictionary* pDict = nullptr;
    if (dictId.isNull() || acdbOpenObject(pDict, dictId, AcDb::kForWrite) != Acad::eOk) return 0;
    // Replacing the entry erases the earlier one, so the dictionary holds one entry of the name.
    AcDbXrecord* pRecord = new AcDbXrecord;
    AcDbObjectId recordId;
    if (pDict->setAt(appName, pRecord, recordId) != Acad::eOk) {
        pDict->close();
        // The dictionary refused the record, so no database owns it and it is deleted, not closed.
        delete pRecord;
        return 0;
    }
    pDict->close();
    // After setAt the Xrecord is database-resident and still open, so it is filled and then
    // closed. A null pChain leaves it empty.
    if (pChain) pRecord->setFromRbChain(*pChain);
    pRecord->close();
    return 1;
}

int CVoData::GetXDict(AcDbObjectId id, resbuf*& pChain)
{
    pChain = nullptr;
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbObjectId dictId = pObj->extensionDictionary();
    pObj->close();
    pChain = XrecordChain(dictId, appName);
    return pChain ? 1 : 0;
}

int CVoData::GetXDict(AcDbObject* pObj, resbuf*& pChain)
{
    pChain = pObj ? XrecordChain(pObj->extensionDictionary(), appName) : nullptr;
    return pChain ? 1 : 0;
}
