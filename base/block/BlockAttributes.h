#pragma once
// Attributes of block references and attribute definitions of blocks, addressed by tag (case-sensitive;
// constant ones are skipped), and exploding a reference with its attribute values kept as texts.
// Out arrays are appended to. The pointer forms take a reference the caller holds open (for write where
// attributes change) and leave it open.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/AfxColl.h"
#include "sys/CString.h"

class AcDbBlockReference;

BASE_EXPORT int GetAttdefByBlockId(AcDbObjectId blockId, CStringArray& tags, CStringArray& prompts,
                                   CStringArray& defaults);
BASE_EXPORT int GetAttdefByBlkRef(AcDbObjectId refId, CStringArray& tags, CStringArray& values);
BASE_EXPORT int GetAttdefByBlkRef(AcDbBlockReference* pRef, CStringArray& tags, CStringArray& values);
BASE_EXPORT void GetBlfValues(AcDbObjectId refId, AcGePoint3d& position, CStringArray& tags, CStringArray& values);
BASE_EXPORT void GetBlfValues(AcDbBlockReference* pRef, AcGePoint3d& position, CStringArray& tags,
                              CStringArray& values);
// The text of the (last) attribute with exactly that tag; 1 when there is one.
BASE_EXPORT int GetAttValueByTag(AcDbObjectId refId, CString tag, CString& value);
BASE_EXPORT int GetAttValueByTag(AcDbBlockReference* pRef, CString tag, CString& value);
// One value per tag, "" for tags the reference lacks; always 1.
BASE_EXPORT int GetAttValuesByTags(AcDbObjectId refId, const CStringArray& tags, CStringArray& values);
BASE_EXPORT int GetAttValuesByTags(AcDbBlockReference* pRef, const CStringArray& tags, CStringArray& values);
// Sets each attribute whose tag is in tags to the value at the same index (tags without a value are left). A
// reference open for read is upgraded for the change and is open for read again after it; when the upgrade is
// refused (another reader holds it) nothing changes.
BASE_EXPORT void MendAttDef(AcDbObjectId refId, const CStringArray& tags, const CStringArray& values);
BASE_EXPORT void MendAttDef(AcDbBlockReference* pRef, const CStringArray& tags, const CStringArray& values);
// Adds the reference's parts to the current space, visible non-empty attribute values as texts; the
// reference stays. 1 when exploded; 0 when the reference cannot be opened or exploded.
BASE_EXPORT int ExplodeItem(AcDbObjectId refId);
