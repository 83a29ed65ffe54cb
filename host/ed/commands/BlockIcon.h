#pragma once
// Preview icons of block definitions: what the block draws, fitted into a small 8-bit device-
// independent bitmap with the colour index table as its palette (the packed form the block table
// record keeps: header, palette, rows bottom up).
#include "db/AcDbObjectId.h"

class AcDbDatabase;

namespace hosted {

// Draws the block into a new icon and stores it in the block; false when the block cannot be opened.
bool updateBlockIcon(AcDbDatabase* db, const AcDbObjectId& blockId);

}  // namespace hosted
