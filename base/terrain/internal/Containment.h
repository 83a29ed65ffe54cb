#pragma once
// The per-triangle tests and height of the three height queries, shared by the scans, the indexed
// queries and the tests' brute-force oracles.
#include "ge/AcGe.h"
#include "base/terrain/DTMTriangle.h"
#include "base/terrain/internal/CdtBuild.h"

namespace dtm {

// Interpolate's tolerance on the area sum, in square drawing units.
const double kContainsAreaTolerance = 1e-5;

inline Xyz toXyz(const AcGePoint3d& p) { return {p.x, p.y, p.z}; }

// Signed plan area of the triangle a, b, c (positive counter-clockwise).
inline double planArea(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Interpolate's test: | |A| - |A1| - |A2| - |A3| | below the tolerance, edges counting as inside.
bool TriangleContainsPoint(const DTMTriangle& triangle, const AcGePoint3d& point);

// getPtsHOnTris's test: exactly inside or on the boundary in plan.
bool TrianglePlanContains(const DTMTriangle& triangle, const AcGePoint3d& point);

// Sets the point's z to the plane of the triangle over its plan position and returns it; vertex
// 0's z for a triangle that is vertical or degenerate in plan.
double TriangleHeightAt(const DTMTriangle& triangle, AcGePoint3d& point);

// Coefficients a*x + b*y + c*z + d = 0 of the plane through the three vertices, as the host's
// plane gives them: the unit normal of (v1 - v0) x (v2 - v0), and d = -normal . v0.
void PlaneCoefficients(const DTMTriangle& triangle, double& a, double& b, double& c, double& d);

}  // namespace dtm
