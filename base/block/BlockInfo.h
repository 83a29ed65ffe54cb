#pragma once
// Names, colour and size of block definitions, deep clones, and the references of the same blocks.
#include "base/BaseExport.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

BASE_EXPORT int GetNameByRcdId(AcDbObjectId blockId, CString& name);
BASE_EXPORT int GetNameByRefId(AcDbObjectId refId, CString& name);
BASE_EXPORT void dist_rcd_getId(AcDbObjectId refId, AcDbObjectId& blockId);
BASE_EXPORT CString dist_rcd_getName(AcDbObjectId blockId);
// Colours every entity of the block, nested blocks' definitions first (which changes all their references).
BASE_EXPORT void dist_blkrcd_setColorIndex(AcDbObjectId blockId, int colorIndex);
// The block's origin, and the extents grown by every visible entity that has extents.
BASE_EXPORT void dist_blkrcd_getSize(AcDbObjectId blockId, AcGePoint3d& basePoint, AcDbExtents& extents);
// Deep clone into the owner (null: the current space); null id when nothing was cloned.
BASE_EXPORT AcDbObjectId CloneEntity(AcDbObjectId entityId, AcDbObjectId ownerId = AcDbObjectId::kNull);
// Deep clones into the owner (null: model space), appended in the order of the clone mapping.
BASE_EXPORT void CloneEntity(AcDbObjectIdArray entityIds, AcDbObjectIdArray& cloneIds,
                             AcDbObjectId ownerId = AcDbObjectId::kNull);
// The distinct blocks of the references, first seen first, with their names.
BASE_EXPORT void dist_blkrcd_getbyRef(AcDbObjectIdArray refIds, AcDbObjectIdArray& blockIds, CStringArray& names);
// Every reference of the drawing to one of the blocks of the given references (emptied first).
BASE_EXPORT void dist_blk_getBySameName(AcDbObjectIdArray refIds, AcDbObjectIdArray& sameIds);
