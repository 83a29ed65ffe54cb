#pragma once
// The geometry of hatch loops in the hatch's plane: the loop one closed curve bounds, a polyline loop as lines
// and arcs, a loop's outline as points and the area it encloses.
#include "db/AcDbHatch.h"

#include <vector>

namespace hostdb::hatch {

// The loop of one closed curve seen in the plane of normal: a closed polyline (lightweight or 2D) as a polyline
// loop, a circle or a full ellipse as one edge. eInvalidInput for other entities and curves off the plane.
Acad::ErrorStatus curveLoop(const AcDbEntity* ent, const AcGeVector3d& normal, Adesk::Int32 loopType,
                            AcDbHatch::Loop& loop);
// A polyline loop's segments as line and arc edges.
std::vector<AcDbHatchEdge> polylineEdges(const AcDbHatch::Loop& loop);
// A loop as points in the hatch's plane (arcs and ellipses in 32 chords per turn).
AcGePoint2dArray outline(const AcDbHatch::Loop& loop);
// Twice the signed area a loop encloses, exact for lines, arcs and elliptical arcs (Green's theorem,
// relative to ref so far-off sites keep their digits); spline edges count as their point polygon.
double doubleSignedArea(const AcDbHatch::Loop& loop);

}  // namespace hostdb::hatch
