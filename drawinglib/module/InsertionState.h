#pragma once
// What DRAWBLK inserts and carries from one drag to the next: the list view sets the block before it
// sends the command.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

extern CString g_curLibDwg;           // full path of the library drawing that holds the block
extern CString g_curBlockName;        // the block's name
extern CString g_curCategory;         // the tree parent of that drawing: key of the layer configuration
extern AcDbObjectId g_insertBlockId;  // the definition in the current drawing
extern double g_insertRotation;       // radians, carried from one drag to the next
extern AcGeVector3d g_insertOffset;   // base-point offset added to the cursor point
