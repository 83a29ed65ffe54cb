#pragma once
// The cut and fill of one grid cell, or one piece of a cell, from the natural and design elevations at its
// corners: difference d = design − natural at each corner, fill where d > 0, cut where d < 0. Zero lines
// (where the two surfaces meet) go to a sink; the engine keeps no state.
#include "soilcalc/core/EarthworkTypes.h"

// Areas in m², volumes in m³; fill volumes ≥ 0, cut volumes ≤ 0.
struct CellResult {
    double fillArea = 0, fillVolume = 0, cutArea = 0, cutVolume = 0;
};

// What the engine draws and reports: a zero line (both ends at z 0), and the zero points of a cell that
// must have a zero line not being found.
class ZeroLineSink {
public:
    virtual ~ZeroLineSink() = default;
    virtual void ZeroLine(const AcGePoint3d& from, const AcGePoint3d& to) = 0;
    virtual void ZeroLineError() = 0;
};

// Triangle area from its three side lengths (3D).
double HeronArea(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
// Files a sub-result: a volume above 0 replaces the fill pair, any other the cut pair.
void SplitFillCut(double area, double volume, CellResult& result);
// Cut × loosening factor, fill × compaction factor.
void ApplySoilFactors(double& fill, double& cut, double looseFactor, double compactFactor);
// Keeps a point only when no later point lies closer than 0.01 (of a cluster the last survives).
void RemoveNearPoints(AcGePoint3dArray& points);
// Where the design and natural polylines over the corners meet, in their order along the corners: a corner
// on grade, and the point at d_i / (d_i − d_j) of every edge whose ends have opposite signs; z 0. A closed
// ring also walks the edge from the last corner back to the first.
void ZeroPoints(const AcGePoint3dArray& corners, const AcGeDoubleArray& d, bool closed, AcGePoint3dArray& points);

// A corner triangle of a saddle cell: three points given as design and natural points (z the elevation),
// the middle one cut off; area 0 and volume 0 (with the error) when its zero points are not found.
void CalcCornerTriangle(const AcGePoint3d design[3], const AcGePoint3d natural[3], double& area, double& volume,
                        ZeroLineSink& sink);
// The area on corner 0's side of a four-corner cell whose pairs (0, 1) (side 0) or (0, 3) (side 1) share a
// sign; 0 (with the error) when the zero line is not found.
int CalcPairSideArea(const AcGePoint3d natural[4], const AcGePoint3d design[4], int side, double& area,
                     ZeroLineSink& sink);

// A four-corner cell: 1 when computed, 0 (results all 0) when its zero line was not found. Any other corner
// count is averaged (CalcAverageCell).
int CalcQuadCell(const TFWG& cell, CellResult& result, ZeroLineSink& sink);
// A three-corner piece; other corner counts leave the results untouched.
int CalcTriangleCell(const TFWG& piece, CellResult& result, ZeroLineSink& sink);
// Area × the mean difference, filed.
int CalcAverageCell(const TFWG& piece, CellResult& result);

// The centre of the plan box of three points, at the first point's z.
AcGePoint3d TriangleBoxCentre(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
// Ear clipping of the cell's polygon into triangles with their elevations, Heron areas and box centres. An
// ear is the corner f + 1 whose diagonal f–f+2 meets the polygon only at its two ends and whose midpoint lies
// inside; when no corner passes, a convex corner whose triangle holds no other vertex is taken.
void TriangulateCell(const TFWG& cell, AcArray<TFWG>& triangles);

// The whole cell: a four-corner cell at once, any other triangle by triangle; the soil factors applied.
// Fill and cut are added to the caller's sums.
void CellVolumes(const TFWG& cell, double looseFactor, double compactFactor, double& fill, double& cut,
                 ZeroLineSink& sink);
