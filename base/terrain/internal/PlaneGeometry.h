#pragma once
// The kernel computations of the height queries: the plane of a triangle met by a vertical line,
// and the exact plan containment test. Plain coordinates keep CGAL inside PlaneGeometry.cpp.
#include "base/terrain/internal/CdtBuild.h"

namespace dtm {

// The z where the vertical line through (x, y) meets the plane of v0, v1, v2; v0's z when they
// do not meet in one point (a triangle vertical or degenerate in plan, or a coordinate that is
// not a finite number).
double planeHeightAt(const Xyz& v0, const Xyz& v1, const Xyz& v2, double x, double y, double z);

// Exact test: (x, y) inside the plan triangle or on its boundary. A triangle without plan area
// contains nothing, and so does one with a coordinate that is not a finite number.
bool planTriangleContains(const Xyz& v0, const Xyz& v1, const Xyz& v2, double x, double y);

}  // namespace dtm
