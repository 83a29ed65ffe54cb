#pragma once
// Pits and ponds, oil tanks, storage yards and parking stalls.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// A rectangle from two corners in any order with its slope line, or a circle from centre and radius with
// its slope arc; the outline 0.5 wide and extruded by the depth.
void DrawRectPit(double depth);
void DrawRoundPit(double depth);
// The tank polyline of body length W and head radius R centred on the point.
AcDbObjectId AddOilTank(AcGePoint3d centre, double length, double radius);
// A general (0) or bulk (1) yard on a drawn or picked closed outline of width w.
void DrawYard(int shape, double width, int selectExisting);
// A point inside the outline at the distance from the middle of its first edge, inwards.
int GetInnerTestPoint(AcDbObjectId outlineId, double distance, AcGePoint3d& point);
// Parking stalls: a line of the stall length every stall width from the curve's start, on the side of the
// direction point; refused with a message for a width not above 0 or more than 1,000,000 stalls.
void DrawParkingStalls(AcDbObjectId curveId, AcGePoint3d direction, double length, double width);
