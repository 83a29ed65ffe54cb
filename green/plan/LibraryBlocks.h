#pragma once
// Library blocks in the planting commands: a block of a library drawing made available in the current
// drawing, the block record of a name, and the references of a block.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// 1 with the block record in the current drawing: the drawing's own definition when it has one, else the
// library's copied in (the file is then not needed). 0 with the id untouched when the drawing lacks the block
// and the file is missing, unreadable or lacks it too.
int ImportLibraryBlock(const CString& dwgPath, const CString& blockName, AcDbObjectId& blockId);
// The named block record of the current drawing, or null.
void FindBlockRecord(const CString& blockName, AcDbObjectId& blockId);
// Appends every block reference of the drawing whose definition is the record.
void CollectBlockReferences(AcDbObjectId recordId, AcDbObjectIdArray& refIds);
