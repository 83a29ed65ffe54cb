#pragma once
// The spot-height sets of the drawing.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The positions (z the elevation) of the POINTs on (地形, 原始地形离散点) / (土方, 设计地形离散点) appended
// when there are more than two; 1 when the list then holds at least three.
int CollectNaturalSpotHeights(AcGePoint3dArray& points);
int CollectDesignSpotHeights(AcGePoint3dArray& points);
