#pragma once
// The wind rose's drawing routines, and the module's line routine the colonnade shares.
#include "building/ui/DrawFmgDlg.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// A line in the colour (sub-entities included) appended to the current space; its id joins the list.
void AddLineToList(AcGePoint3d start, AcGePoint3d end, int colorIndex, AcDbObjectIdArray& ids);
// The item's spoke (twice as long east, north, west and south) and its polygon vertex; nothing when the
// item is not shown.
void DrawWindRoseSpoke(AcGePoint3d centre, const FMGITEM& item, int colorIndex, AcDbObjectIdArray& ids,
                       AcGePoint3dArray& vertices);
