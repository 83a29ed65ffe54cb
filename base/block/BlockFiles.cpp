#include "base/block/BlockFiles.h"

#include <memory>

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"

namespace {

AcDbDatabase* WorkingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The id of the named block of the database, null when it has none.
AcDbObjectId FindBlock(AcDbDatabase* pDb, const CString& name)
{
    AcDbObjectId id;
    AcDbBlockTable* pTable = nullptr;
    if (pDb->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return id;
    pTable->getAt(name, id);
    pTable->close();
    return id;
}

// Holds a write lock on the current document for the scope (none when there is no document).
class DocumentLock {
public:
    DocumentLock() : m_doc(curDoc())
    {
        if (m_doc && acDocManager->lockDocument(m_doc, AcAp::kWrite, nullptr, nullptr, true) != Acad::eOk)
            m_doc = nullptr;
    }
    ~DocumentLock() { release(); }
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;
    void release()
    {
        if (m_doc) acDocManager->unlockDocument(m_doc);
        m_doc = nullptr;
    }

private:
    AcApDocument* m_doc;
};

// A drawing file read into a new database: others may read the file meanwhile, no code-page conversion.
std::unique_ptr<AcDbDatabase> ReadDrawing(const CString& path)
{
    std::unique_ptr<AcDbDatabase> pDb(new AcDbDatabase(false, true));
    if (pDb->readDwgFile(path, 0x20, false, nullptr) != Acad::eOk) return nullptr;
    return pDb;
}

// Writes the block out to a database of its own and inserts that into the target under the block's name.
Acad::ErrorStatus CopyBlock(AcDbDatabase* pSource, AcDbObjectId blockId, const CString& name, AcDbDatabase* pTarget,
                            AcDbObjectId& newId)
{
    AcDbDatabase* pOut = nullptr;
    Acad::ErrorStatus es = pSource->wblock(pOut, blockId);
    if (es != Acad::eOk) return es;
    std::unique_ptr<AcDbDatabase> out(pOut);
    return pTarget->insert(newId, name, pOut, true);
}

}  // namespace

int InSertBlockFromDwgToCurDb(CString dwgPath, CString blockName, AcDbObjectId& blockId)
{
    AcDbDatabase* pCur = WorkingDb();
    const AcDbObjectId present = FindBlock(pCur, blockName);
    if (!present.isNull()) {
        blockId = present;
        return 0;
    }
    DocumentLock lock;
    std::unique_ptr<AcDbDatabase> pLib = ReadDrawing(dwgPath);
    if (!pLib) return 0;
    const AcDbObjectId libBlock = FindBlock(pLib.get(), blockName);
    if (libBlock.isNull()) return 0;
    AcDbObjectId newId;
    if (CopyBlock(pLib.get(), libBlock, blockName, pCur, newId) != Acad::eOk) return 0;
    blockId = newId;
    return 1;
}

void dist_blk_insertFromdwg(CString dwgPath, CString blockName, AcDbObjectId& blockId)
{
    AcDbDatabase* pCur = WorkingDb();
    const AcDbObjectId present = FindBlock(pCur, blockName);
    if (!present.isNull()) {
        blockId = present;
        return;
    }
    DocumentLock lock;
    std::unique_ptr<AcDbDatabase> pLib = ReadDrawing(dwgPath);
    lock.release();
    // An unreadable file must not leave an empty definition that every later call would take for the block.
    if (!pLib) return;
    AcDbObjectId newId;
    if (pCur->insert(newId, blockName, pLib.get(), true) == Acad::eOk) blockId = newId;
}

void dist_blkrcd_insert(AcDbDatabase* pTargetDb, AcDbObjectIdArray blockIds, AcDbDatabase* pSourceDb)
{
    AcDbDatabase* pSource = pSourceDb ? pSourceDb : WorkingDb();
    acedSetStatusBarProgressMeter(_T("..处理中"), 0, blockIds.length());
    for (int i = 0; i < blockIds.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CString name;
        AcDbBlockTableRecord::PreviewIcon icon;
        bool hasIcon = false;
        {
            AcDbObjectPointer<AcDbBlockTableRecord> pBlock(blockIds[i], AcDb::kForRead);
            if (pBlock.openStatus() != Acad::eOk || pBlock->database() != pSource) continue;
            const ACHAR* pName = nullptr;
            pBlock->getName(pName);
            name = pName;
            hasIcon = pBlock->hasPreviewIcon();
            if (hasIcon) pBlock->getPreviewIcon(icon);
        }
        AcDbObjectId newId;
        if (CopyBlock(pSource, blockIds[i], name, pTargetDb, newId) != Acad::eOk) continue;
        if (!hasIcon) continue;
        AcDbObjectPointer<AcDbBlockTableRecord> pNew(newId, AcDb::kForWrite);
        if (pNew.openStatus() == Acad::eOk) pNew->setPreviewIcon(icon);
    }
    acedRestoreStatusBar();
}

void dist_blkrcd_insert(CString targetDwgPath, AcDbObjectIdArray blockIds, AcDbDatabase* pSourceDb)
{
    DocumentLock lock;
    std::unique_ptr<AcDbDatabase> pTarget = ReadDrawing(targetDwgPath);
    lock.release();
    if (!pTarget) return;
    dist_blkrcd_insert(pTarget.get(), blockIds, pSourceDb);
    pTarget->saveAs(targetDwgPath, true, AcDb::kDHL_1024);
}
