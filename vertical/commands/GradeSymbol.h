#pragma once
// The drawing operations of a design elevation: the design spot height that the surface reads back, and the
// grade symbol whose attributes show the elevation.
#include "ge/AcGe.h"

// One POINT at the point on the layer (土方, 设计地形离散点), made when missing; the current layer stays.
void AddDesignSpotHeight(AcGePoint3d point);

// The triangle (form 0) or circle (form 1) symbol of the elevation symbol drawing at the position, scaled
// for the text height (the blocks are drawn for height 3), its attributes showing the value.
void InsertGradeSymbol(AcGePoint3d position, int form, double value, int decimals, double textHeight);
