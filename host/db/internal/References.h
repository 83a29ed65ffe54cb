#pragma once
// What an object refers to, found by filing it out: every id it files, with the kind of reference.
#include "db/AcDbDwgMemoryFiler.h"

#include <utility>
#include <vector>

class AcDbObject;

std::vector<std::pair<AcDbObjectId, AcDbDwgMemoryFiler::Kind>> acdbFiledReferences(const AcDbObject* obj);
// The block definition a block reference files (its first hard pointer to a block table record).
AcDbObjectId acdbBlockReferenceDefinition(const AcDbObject* obj);
