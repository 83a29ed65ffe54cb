#pragma once
// The drawing operations of a design elevation: the design spot height that the surface reads back, and the
// grade and floor symbols whose attributes show the elevation.
#include "db/AcDbObjectId.h"
#include "ge/AcGe.h"
#include "sys/CString.h"

// One POINT at the point on the layer (土方, 设计地形离散点), made when missing; the current layer stays.
void AddDesignSpotHeight(AcGePoint3d point);

// The triangle (form 0) or circle (form 1) symbol of the elevation symbol drawing at the position, scaled
// for the text height (the blocks are drawn for height 3), its attributes showing the value.
void InsertGradeSymbol(AcGePoint3d position, int form, double value, int decimals, double textHeight);

// A floor symbol (drawn for text height 1) at scale s: its attributes show the text centred on their
// baseline at the scaled alignment points, s high.
void InsertElevationBlock(AcGePoint3d position, AcDbObjectId blockId, const CString& text, double scale);

// The outdoor symbol of one number on (竖向, 地坪标高) and its design spot height at the value.
void InsertOutdoorElevation(AcGePoint3d position, double value, double textHeight, int decimals);

// The block of the elevation symbol drawing, copied into the drawing when missing; null when neither has it.
AcDbObjectId ElevationSymbolBlock(const ACHAR* name);
