#pragma once
// A 2D polyline with bulges, the geometry of a lightweight polyline in its own plane. Segment i runs
// from vertex i to vertex i + 1 (the last of a closed polyline back to vertex 0) with bulge i; missing
// bulges are 0. The parameter of a point is its segment index plus the fraction along that segment,
// so vertex i sits at parameter i, as the platform's polylines number them.
#include "ge/AcGeBulgeSeg2d.h"

#include <vector>

class AcGeBulgePolyline {
public:
    AcGeBulgePolyline() = default;
    AcGeBulgePolyline(const AcGePoint2dArray& points, const AcGeDoubleArray& bulges, bool closed);

    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    bool closed = false;

    int numVerts() const { return points.length(); }
    int numSegs() const;
    double bulgeAt(int i) const { return i < bulges.length() ? bulges[i] : 0.0; }
    AcGeBulgeSeg2d seg(int i) const;
    void append(const AcGePoint2d& p, double bulge = 0.0);

    // Every coordinate and bulge finite and at least one segment of non-zero length.
    bool isValid() const;
    // Largest absolute coordinate: the scale tolerances are taken relative to.
    double magnitude() const;

    double endParam() const { return numSegs(); }
    double length() const;
    // Signed area enclosed (as if closed), positive for counter-clockwise.
    double signedArea() const;
    bool pointAtParam(double param, AcGePoint2d& p) const;
    bool distAtParam(double param, double& dist) const;
    bool paramAtDist(double dist, double& param) const;
    // Parameter of the nearest point on the polyline (linear scan; AcGeSegGrid answers many queries).
    double closestParam(const AcGePoint2d& p, double* distance = nullptr) const;
    void getExtents(AcGePoint2d& lo, AcGePoint2d& hi) const;
    void reverse();
    // Drops vertices that coincide (within tol) with the previous one, keeping the later bulge only
    // when the dropped segment was the zero-length one; a closed polyline also drops a last vertex
    // equal to the first.
    void removeCoincident(double tol);
    // The same, keeping tags (one per vertex, for the segment starting there) in step with the vertices.
    void removeCoincident(double tol, std::vector<int>& tags);
    void translate(const AcGeVector2d& v);

    // The parts between successive parameters (sorted, duplicates and the ends ignored). An open
    // polyline gives n + 1 pieces for n inner parameters; a closed one gives n pieces starting at the
    // first parameter and wrapping through vertex 0 (one piece for one parameter).
    bool split(const std::vector<double>& params, std::vector<AcGeBulgePolyline>& pieces) const;
    // The part between two parameters, a <= b (for a closed polyline b may exceed endParam to wrap).
    AcGeBulgePolyline subCurve(double a, double b) const;
};
