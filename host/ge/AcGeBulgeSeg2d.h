#pragma once
// One piece of a lightweight polyline: a straight segment (bulge 0) or a circular arc from p0 to p1
// whose bulge is tan(sweep / 4), positive counter-clockwise. The parameter t runs from 0 at p0 to 1
// at p1, proportional to length (for an arc: to the swept angle).
#include "ge/AcGePoint.h"

struct AcGeBulgeSeg2d {
    AcGePoint2d p0, p1;
    double bulge = 0.0;

    AcGeBulgeSeg2d() = default;
    AcGeBulgeSeg2d(const AcGePoint2d& a, const AcGePoint2d& b, double bul = 0.0) : p0(a), p1(b), bulge(bul) {}

    // Bulges this small are straight: the arc's sagitta is below 1e-12 of the chord.
    bool isArc() const;
    bool isDegenerate(double tol) const { return p0.distanceTo(p1) <= tol; }
    double sweep() const;  // signed swept angle, 0 for a line
    double radius() const;
    AcGePoint2d center() const;
    double startAngle() const;  // angle of p0 seen from the centre

    double length() const;
    AcGePoint2d pointAt(double t) const;
    // Unit tangent in the direction of travel.
    AcGeVector2d tangentAt(double t) const;
    // Parameter of the point of the segment nearest to p (clamped to [0, 1]) and its distance.
    double closestParam(const AcGePoint2d& p) const;
    double distanceTo(const AcGePoint2d& p) const { return p.distanceTo(pointAt(closestParam(p))); }
    // The part between t0 and t1 (t1 < t0 runs backwards).
    AcGeBulgeSeg2d sub(double t0, double t1) const;
    AcGeBulgeSeg2d reversed() const { return AcGeBulgeSeg2d(p1, p0, -bulge); }
    // Twice the signed area swept from the origin (shoelace term plus the arc's circular segment).
    double doubleAreaTerm() const;
    void getExtents(AcGePoint2d& lo, AcGePoint2d& hi) const;
    // Parameter of a point known to lie on the supporting line or circle (may be outside [0, 1]).
    double paramOf(const AcGePoint2d& p) const;
};

// Bulge of an arc of this signed sweep angle.
inline double acgeBulgeFromSweep(double sweep) { return std::tan(sweep / 4.0); }
