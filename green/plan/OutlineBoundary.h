#pragma once
// The boundary of a forest or shrub outline: a picked closed curve until the user chooses to draw.
#include "db/AcDbObjectId.h"

// Asks "\n选择边界[绘制(D)]:" until a curve whose vertex list has four or more points and ends where it starts
// is picked (1 with its id; otherwise "\n请选择闭合多段线"). "D" sets drawing (kept for later outlines) and
// answers 0 with drawing set; anything else answers 0. Nothing is asked while drawing is set.
int PickClosedBoundary(bool& drawing, AcDbObjectId& boundaryId);
