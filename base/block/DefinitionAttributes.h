#pragma once
// Attributes made from a block's attribute definitions and appended to a new reference of the block.
#include <functional>

#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

class AcDbAttribute;
class AcDbAttributeDefinition;
class AcDbBlockReference;

// A new attribute holding text with the definition's properties, visibility, tag, rotation, field length,
// width factor and text style; its height and places are the caller's.
BASE_EXPORT AcDbAttribute* AttributeFromDefinition(const AcDbAttributeDefinition* pDef, const CString& text);

using MakeAttribute = std::function<AcDbAttribute*(const AcDbAttributeDefinition*)>;

// Appends to the reference (open for write) one attribute per non-constant definition of the block, in the
// block's order, each made by make; one the reference refuses is deleted. False, and nothing appended, when the
// block will not open.
BASE_EXPORT bool AppendDefinitionAttributes(AcDbBlockReference* pRef, AcDbObjectId blockId, const MakeAttribute& make);
