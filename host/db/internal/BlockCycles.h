#pragma once
// Block definitions that insert themselves, directly or through others, cannot be drawn or measured (every
// walk over them would never end); files holding one are refused.
#include <string>

class AcDbDatabase;
class AcDbBlockTableRecord;

// A block of the database that inserts itself, or null when there is none. Walks without recursion, so a
// chain of any depth is checked.
const AcDbBlockTableRecord* acdbSelfInsertingBlock(const AcDbDatabase& db);
