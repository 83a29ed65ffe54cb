#pragma once
// The two drawing routines every table, label and symbol of the module shares.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// A single-line text in the system's text style "_ZPH_TEXT" (the current style when the drawing lacks it),
// colour 255, width factor 1, with the point as position and alignment point, on the current layer.
// Horizontal modes 0 left, 1 centre, 2 right; vertical 0 baseline, 1 bottom, 2 middle, 3 top.
void AddTableText(AcGePoint3d position, CString text, AcDbObjectId& id, double height, int horizontalMode,
                  int verticalMode);
// A table cell's text: centred both ways on the point, in the style when it is not null, no colour set;
// null when it could not be appended.
AcDbObjectId AddCellText(AcGePoint3d centre, const CString& text, double height, AcDbObjectId style);
// Scales the entities about the point; those that cannot be opened keep their size.
void ScaleEntities(AcDbObjectIdArray ids, double factor, AcGePoint3d basePoint);
