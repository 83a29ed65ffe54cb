#pragma once
// The coordinate grid's dialogue and the two pieces it draws with, in the current space.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

void DrawCoordGrid();
// A line added to the current space; the result of AddEntToDb.
int DrawGridLine(AcGePoint3d start, AcGePoint3d end, AcDbObjectId& id);
// A single-line text whose position is also its alignment point; modes are the host's (0 left, 1 centre,
// 2 right; 0 baseline, 1 bottom, 2 middle, 3 top).
void DrawGridText(AcGePoint3d position, CString text, double height, AcDbObjectId& id, int horizontalMode,
                  int verticalMode, double rotation);
