#pragma once
// One single-line label text in the program's default text style.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/CString.h"

// Adds nothing for an empty text (the id stays); the point is both insertion and alignment point.
void AddLabelText(AcGePoint3d point, CString text, AcDbObjectId& id, double height, int horizontal, int vertical,
                  double rotation);
