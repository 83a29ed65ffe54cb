#pragma once
// Non-uniform rational B-splines of degree 1 to 7 given by their knots, control points and weights (none:
// not rational): evaluation with the first two derivatives, and global interpolation of points.
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

// The point at t and, when asked, the first and second derivatives there.
AcGePoint3d acgeEvaluateNurbs(int degree, const AcGeDoubleArray& knots, const AcGePoint3dArray& controlPoints,
                              const AcGeDoubleArray& weights, double t, AcGeVector3d* d1 = nullptr,
                              AcGeVector3d* d2 = nullptr);

// Global interpolation through the points: chord-length parameters, averaged knots, and the end tangents
// (when both are given) as two more conditions. The degree is the one asked, at most one less than the
// points (3 with tangents); false for fewer than two points, points without length or a singular system.
bool acgeInterpolateNurbs(const AcGePoint3dArray& points, int degree, const AcGeVector3d& startTangent,
                          const AcGeVector3d& endTangent, int& degreeOut, AcGeDoubleArray& knots,
                          AcGePoint3dArray& controlPoints);
