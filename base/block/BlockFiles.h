#pragma once
// Block definitions brought in from drawing files (block libraries below Sys\Customer\) and copied out to
// other drawings. These functions read files, so they lock the current document themselves.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

class AcDbDatabase;

// Copies the block of the drawing file into the working drawing unless a block of that name is there already:
// 1 when copied in; 0 with the present block's id, or 0 when the file or the block cannot be read.
BASE_EXPORT int InSertBlockFromDwgToCurDb(CString dwgPath, CString blockName, AcDbObjectId& blockId);
// Reads the whole drawing file in as a block of that name unless the working drawing has one. A file that
// cannot be read adds nothing (the id stays null), so a later call reads it again.
BASE_EXPORT void dist_blk_insertFromdwg(CString dwgPath, CString blockName, AcDbObjectId& blockId);
// Copies each block definition, with its preview icon, into the target under its own name (redefining).
BASE_EXPORT void dist_blkrcd_insert(AcDbDatabase* pTargetDb, AcDbObjectIdArray blockIds,
                                    AcDbDatabase* pSourceDb = nullptr);
// The same into a drawing file, saved back to its path (the old file kept as a backup).
BASE_EXPORT void dist_blkrcd_insert(CString targetDwgPath, AcDbObjectIdArray blockIds,
                                    AcDbDatabase* pSourceDb = nullptr);
