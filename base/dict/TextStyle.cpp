/*
 * Finds text styles by name in the working drawing and makes missing ones. Both searches walk the
 * style table with an iterator and compare names with case, closing each opened record before
 * stepping on and deleting the iterator before the table is closed. CreateSuiteTextStyle relies on
 * CreateTextStyle leaving an existing style unchanged, so it can be repeated on the same drawing.
 */
#include "base/dict/TextStyle.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"

int GetTextStyleId(CString styleName, AcDbObjectId& id)
{
    if (styleName.IsEmpty() || styleName == _T("宋体")) styleName = ZPH_TEXT_STYLE;
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* pTable = nullptr;
    if (!pDb || pDb->getTextStyleTable(pTable, AcDb::kForRead) != Acad::eOk) return 0;
    // id is written on a match only; after a return of 0 it still holds the caller's value.
    int found = 0;
    AcDbTextStyleTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (; pIter && !pIter->done(); pIter->step()) {
        AcDbTextStyleTableRecord* pRecord = nullptr;
        if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pRecord->getName(name);
        if (name && styleName == name) {
            id = pRecord->objectId();
            found = 1;
        }
        // Closed before the break, so the matching record is not left open.
        pRecord->close();
        if (found) break;
    }
    delete pIter;
    pTable->close();
    return found;
}

AcDbObjectId CreateTextStyle(AcDbObjectId& id, CString styleName, CString font, int withFiles, CString bigFont)
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* pTable = nullptr;
    if (!pDb || pDb->getTextStyleTable(pTable, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
    // The null id doubles as the "not found yet" flag for the loop and for the creation below, so
    // a stale id from the caller must be cleared first. When the table cannot be opened, the
    // return above comes earlier and leaves id as it was.
    id = AcDbObjectId::kNull;
    AcDbTextStyleTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (; pIter && !pIter->done() && !id.isValid(); pIter->step()) {
        AcDbTextStyleTableRecord* pRecord = nullptr;
        if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        pRecord->getName(name);
        if (name && styleName == name) id = pRecord->objectId();
        pRecord->close();
    }
    delete pIter;
    if (!id.isValid()) {
        AcDbTextStyleTableRecord* pStyle = new AcDbTextStyleTableRecord();
        pStyle->setFont(font, false, false, 134, 2);
        pStyle->setName(styleName);
        // font serves twice: as the typeface above and, with withFiles, as the font file name.
        // bigFont is ignored when withFiles is 0.
        if (withFiles) {
            pStyle->setFileName(font);
            pStyle->setBigFontFileName(bigFont);
        }
        // The table owns the record once add succeeds, so it is closed; otherwise it is deleted
        // here and id goes back to null.
        if (pTable->add(id, pStyle) == Acad::eOk) {
            pStyle->close();
        } else {
            delete pStyle;
            id = AcDbObjectId::kNull;
        }
    }
    pTable->close();
    return id;
}

void CreateSuiteTextStyle()
{
    AcDbObjectId id;
    CreateTextStyle(id, ZPH_TEXT_STYLE, _T("simplex.shx"), 1, _T("gbcbig.shx"));
}
