#pragma once
// Single-line texts of the road tools, in the program's default text style, added to the current space at once.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

STREETNET_EXPORT void CreateRoadText(AcGePoint3d point, CString text, int horizontalMode, int verticalMode,
                                     double height, AcDbObjectId& id, double rotation, double widthFactor);
