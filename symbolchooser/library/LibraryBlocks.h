#pragma once
// The blocks of a library drawing as the lists show them, read from the file into a side database while the
// current document is locked; the current drawing is not changed.
#include <vector>

#include "db/AcDbBlockTableRecord.h"
#include "sys/CString.h"

struct LibraryBlock {
    CString name;
    AcDbBlockTableRecord::PreviewIcon icon;  // empty when the block has none
    CString comment;                         // the block's description
};

class AcDbDatabase;

// Every block record of a database in table order (callers filter); empty when its table cannot be opened.
std::vector<LibraryBlock> ReadDatabaseBlocks(AcDbDatabase* pDb);
// Every block record in table order (spaces and anonymous blocks too: callers filter). A missing or
// damaged file gives an empty list.
std::vector<LibraryBlock> ReadLibraryBlocks(const CString& drawingPath);
