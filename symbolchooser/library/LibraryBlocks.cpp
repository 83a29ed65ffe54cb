/*
 * Collects the name, comment and preview icon of the block records in a database.
 * ReadLibraryBlocks loads a file into a side database, lets ReadDatabaseBlocks copy the data out
 * and drops the database again, so the result does not depend on it.
 */
#include "symbolchooser/library/LibraryBlocks.h"

#include <memory>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"

std::vector<LibraryBlock> ReadDatabaseBlocks(AcDbDatabase* pDb)
{
    std::vector<LibraryBlock> blocks;
    AcDbBlockTable* pTable = nullptr;
    if (!pDb || pDb->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return blocks;
    AcDbBlockTableIterator* pIter = nullptr;
    pTable->newIterator(pIter);
    for (pIter->start(); !pIter->done(); pIter->step()) {
        AcDbBlockTableRecord* pRecord = nullptr;
        if (pIter->getRecord(pRecord, AcDb::kForRead) != Acad::eOk) continue;
        LibraryBlock block;
        block.name = pRecord->name();
        block.comment = pRecord->comments();
        if (pRecord->hasPreviewIcon()) pRecord->getPreviewIcon(block.icon);
        pRecord->close();
        blocks.push_back(block);
    }
    delete pIter;
    pTable->close();
    return blocks;
}

std::vector<LibraryBlock> ReadLibraryBlocks(const CString& drawingPath)
{
    std::vector<LibraryBlock> blocks;
    AcApDocument* pDoc = acDocManager->curDocument();
    // Without a document or a lock the file is still read; the flag only decides whether to
    // unlock.
    bool locked = pDoc && acDocManager->lockDocument(pDoc, AcAp::kWrite) == Acad::eOk;
    auto pDb = std::make_unique<AcDbDatabase>(false, true);
    if (pDb->readDwgFile(drawingPath, 0x20, false, nullptr) == Acad::eOk) blocks = ReadDatabaseBlocks(pDb.get());
    // The side database is freed while the lock is still held.
    pDb.reset();
    if (locked) acDocManager->unlockDocument(pDoc);
    return blocks;
}
