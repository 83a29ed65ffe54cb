#pragma once
// Naming species on block definitions: the first text of a block, and block references turned into plan
// trees (every reference of their definitions on the plan-tree layer, each definition named once).
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// The text of the block definition's first single-line text; the output is left as it is without one.
void FirstTextOfBlock(AcDbObjectId recordId, CString& text);
// Naming modes of the conversion.
enum { kNameUnified = 0, kNameByBlock = 1, kNameByText = 2 };
// Moves the references and every other reference of their definitions to the plan-tree layer and names each
// definition by the mode: the unified name, its block name or its first text (empty when it has none).
void ConvertToPlanTrees(const AcDbObjectIdArray& refIds, int mode, const CString& unifiedName);
