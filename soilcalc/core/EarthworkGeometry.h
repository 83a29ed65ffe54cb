#pragma once
// Plain computations of the earthwork commands: strip areas of sections, line
// meetings, the square grid's range and the pairing of a grid line's crossings
// with an outline.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The area of a strip between the height differences h1 and h2 over a length,
// split into the part below zero and the part above it; both outputs start at
// 0.
void SplitStripArea(double h1, double h2, double length, double& below, double& above);

// The meeting of the infinite line through p1 and p2 with the line through p3
// in the direction of the angle.
bool IntersectLineWithRay(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3, double angle, AcGePoint2d& result);

// The range of a square grid's lines along one axis: base coordinate b, the
// outline's extents m … M on the axis, spacing w > 0. The lines lie at start,
// start + w, … while below end.
void SquareGridRange(double b, double m, double M, double w, double& start, double& end);

// The inside pieces of a grid line: with a positive even number of crossings,
// sorted along the line (by x for a row, by y for a column, stable), the pairs
// 1st–2nd, 3rd–4th, …; nothing otherwise.
void PairCrossings(AcGePoint3dArray crossings, bool alongX, AcArray<AcGePoint3d>& starts, AcArray<AcGePoint3d>& ends);
