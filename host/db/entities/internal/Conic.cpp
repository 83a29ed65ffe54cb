/*
 * Circles and ellipses both become a centre, two perpendicular semi-axis vectors and a normal, and
 * points, derivatives, angles and splines are all worked out from center + major cos t + minor sin
 * t. Only closestAngle tells the two shapes apart, by comparing the axis lengths. The factories
 * make the axes perpendicular, and angleOf depends on that when it projects on each axis
 * separately.
 */
#include "db/entities/internal/Conic.h"

#include "db/AcDbCurves.h"
#include "db/entities/internal/CurveMath.h"

#include <algorithm>
#include <cmath>

namespace hostdb::curve {

Conic Conic::circle(const AcGePoint3d& c, double r, const AcGeVector3d& n)
{
    AcGeVector3d x, y;
    ocsAxes(n, x, y);
    return {c, x * r, y * r, n.normal()};
}

// The minor axis gets the length |majorAxis| * ratio only while majorAxis is perpendicular to n; a
// part of it along n would shorten the cross product.
Conic Conic::ellipse(const AcGePoint3d& c, const AcGeVector3d& majorAxis, const AcGeVector3d& n, double ratio)
{
    const AcGeVector3d nn = n.normal();
    return {c, majorAxis, nn.crossProduct(majorAxis) * ratio, nn};
}

AcGePoint3d Conic::point(double t) const { return center + major * std::cos(t) + minor * std::sin(t); }

AcGeVector3d Conic::deriv1(double t) const { return major * -std::sin(t) + minor * std::cos(t); }

AcGeVector3d Conic::deriv2(double t) const { return major * -std::cos(t) - minor * std::sin(t); }

// Dividing by the squared lengths gives the cosine and sine of the eccentric angle, not of the
// direction seen from the centre. With semi-axes 2 and 1, the offset (1.414, 0.707) gives a = b =
// 0.707 and so pi/4, though its direction is about 26.6 degrees.
double Conic::angleOf(const AcGePoint3d& p) const
{
    const AcGeVector3d d = p - center;
    const double a = d.dotProduct(major) / major.lengthSqrd();
    const double b = d.dotProduct(minor) / minor.lengthSqrd();
    return normalizeAngle(std::atan2(b, a));
}

double Conic::closestAngle(const AcGePoint3d& p) const
{
    if (std::fabs(major.length() - minor.length()) <= 1e-12 * major.length()) {
        // A circle: the direction of the point seen from the centre (any angle for the centre itself).
        const AcGeVector3d d = p - center;
        if (d.dotProduct(major) == 0 && d.dotProduct(minor) == 0) return 0.0;
        return angleOf(p);
    }
    auto cost = [&](double t) { return point(t).distanceTo(p); };
    return normalizeAngle(minimise(cost, 0.0, 2 * AcGe::kPi, 64));
}

double Conic::magnitude() const { return hostdb::curve::magnitude(center) + major.length(); }

AcDbSpline* Conic::spline(double t0, double t1) const
{
    // The 1e-9 stops rounding from adding a piece to exact quarter turns: a half turn gives 2
    // pieces, and 3pi/4 also gives 2.
    const int pieces = std::max(1, int(std::ceil((t1 - t0) / (AcGe::kPi / 2) - 1e-9)));
    const double step = (t1 - t0) / pieces;
    // A piece is at most about a quarter turn, so w stays near 0.707 or above and the division by
    // it below is well conditioned.
    const double w = std::cos(step / 2);
    AcGePoint3dArray ctl;
    AcGeDoubleArray weights, knots;
    knots.append(t0);
    knots.append(t0);
    knots.append(t0);
    ctl.append(point(t0));
    weights.append(1.0);
    for (int i = 0; i < pieces; ++i) {
        const double a = t0 + step * i, m = a + step / 2, b = a + step;
        // The middle control point is where the end tangents meet.
        ctl.append(center + (major * std::cos(m) + minor * std::sin(m)) / w);
        weights.append(w);
        ctl.append(point(b));
        weights.append(1.0);
        knots.append(b);
        knots.append(b);
    }
    // The third copy of the end knot clamps the spline. Two pieces give 5 control points and 3 + 4
    // + 1 = 8 knots, which is points + degree + 1.
    knots.append(t1);
    return new AcDbSpline(2, true, false, false, ctl, knots, weights);
}

}  // namespace hostdb::curve
