/*
 * Makes a named block usable in the current drawing and finds where it is used. The drawing's
 * block table is asked first and a library file is turned to when the name is absent there; the
 * record id that results is what the reference search compares against.
 */
#include "green/plan/LibraryBlocks.h"

#include <filesystem>

#include "base/block/BlockFiles.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "sys/WinPath.h"

int ImportLibraryBlock(const CString& dwgPath, const CString& blockName, AcDbObjectId& blockId)
{
    // The library is read only when the drawing lacks the block: its own definition stays as it is, and a
    // library file that moved is not missed.
    AcDbObjectId found;
    FindBlockRecord(blockName, found);
    std::error_code error;
    // The error_code form of exists reports a failed file query as false instead of throwing.
    // Whether the import worked is read from the id alone.
    if (found.isNull() && std::filesystem::exists(hostsys::mapPath(dwgPath.GetString()), error))
        InSertBlockFromDwgToCurDb(dwgPath, blockName, found);
    if (found.isNull()) return 0;
    blockId = found;
    return 1;
}

void FindBlockRecord(const CString& blockName, AcDbObjectId& blockId)
{
    // Cleared first, so an id left from an earlier call does not pass for a result when the table
    // cannot be opened.
    blockId = AcDbObjectId();
    AcDbBlockTable* pTable = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getBlockTable(pTable, AcDb::kForRead) != Acad::eOk) return;
    pTable->getAt(blockName, blockId);
    pTable->close();
}

void CollectBlockReferences(AcDbObjectId recordId, AcDbObjectIdArray& refIds)
{
    resbuf* filter = acutBuildList(RTDXF0, _T("INSERT"), 0);
    ads_name ss;
    // "X" searches the whole drawing without asking the user, including layers that are off or
    // frozen. It returns all inserts, so the record is compared one by one below.
    const int rc = acedSSGet(_T("X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray ids;
    SSToIds(ss, ids);
    acedSSFree(ss);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbBlockReference> reference(ids[i], AcDb::kForRead);
        if (reference.openStatus() == Acad::eOk && reference->blockTableRecord() == recordId) refIds.append(ids[i]);
    }
}
