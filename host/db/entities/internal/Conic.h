#pragma once
// The geometry circles, arcs and ellipses share: a centre, two perpendicular semi-axes in the plane of the
// normal, a point at an eccentric angle, the angle of a point, and the rational spline of an angle range.
#include "ge/AcGeMatrix3d.h"

class AcDbSpline;

namespace hostdb::curve {

struct Conic {
    AcGePoint3d center;
    AcGeVector3d major;  // semi-axis at angle 0
    AcGeVector3d minor;  // semi-axis at angle pi/2
    AcGeVector3d normal;

    // A circle of this radius about the normal, its angle 0 on the arbitrary x axis.
    static Conic circle(const AcGePoint3d& c, double r, const AcGeVector3d& n);
    static Conic ellipse(const AcGePoint3d& c, const AcGeVector3d& majorAxis, const AcGeVector3d& n, double ratio);

    AcGePoint3d point(double t) const;
    AcGeVector3d deriv1(double t) const;
    AcGeVector3d deriv2(double t) const;
    double speed(double t) const { return deriv1(t).length(); }
    // The eccentric angle of the point's projection onto the plane, in [0, 2pi).
    double angleOf(const AcGePoint3d& p) const;
    // The nearest eccentric angle on the whole curve (exact for circles, searched for ellipses).
    double closestAngle(const AcGePoint3d& p) const;
    double magnitude() const;
    // A rational quadratic spline of the range [t0, t1] (t1 > t0), in quarter-turn pieces at most.
    AcDbSpline* spline(double t0, double t1) const;
};

}  // namespace hostdb::curve
