#pragma once
// Offsets and splits of the smooth host curves (ellipses and splines), used by the AcDbCurve
// defaults in AcDbCurveOffsetSplit.cpp.
#include "db/AcDbCurves.h"

#include <vector>

// The offset of a planar smooth curve, seen from `normal`: the curve is replaced by a chain of
// arcs within 1e-6 x max(1, size) of it and that chain is offset by the lightweight-polyline
// contract (host/ge/OFFSETS.md); the pieces come back as lightweight polylines in the curve's plane.
Acad::ErrorStatus acdbOffsetSmoothCurve(const AcDbCurve* cv, const AcGeVector3d& normal, double dist,
                                        AcDbVoidPtrArray& out);

// Exact pieces of a spline between the given parameters (sorted, inside the curve, without its ends;
// for a closed spline the piece after the last cut runs on through the start to the first cut).
Acad::ErrorStatus acdbSplitSpline(const AcDbSpline* sp, const std::vector<double>& cuts, AcDbVoidPtrArray& out);
