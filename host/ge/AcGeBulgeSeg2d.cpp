/*
 * Computes the geometry of one segment given by two end points and a bulge, the tangent of a
 * quarter of the signed arc angle. isArc chooses between the straight and the circular formulas.
 * The radius, centre and start angle depend on a division by the bulge, so they are meaningful
 * only once isArc has said yes. paramOf turns a point into a fraction of the segment, and
 * closestParam and getExtents build on it.
 */
#include "ge/AcGeBulgeSeg2d.h"

#include <algorithm>

namespace {
using AcGe::kPi;
// Bulges up to this size count as straight, which keeps the divisions by the bulge away from zero.
const double kMinBulge = 1e-12;

// fmod keeps the sign of its argument, so a negative remainder is raised by a full turn: -pi/2
// becomes 3 pi/2.
double normalizeAngle(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}
}  // namespace

bool AcGeBulgeSeg2d::isArc() const { return std::fabs(bulge) > kMinBulge && std::isfinite(bulge); }

// Positive is counter-clockwise; bulge 1 gives 4 * pi/4 = pi, a half circle.
double AcGeBulgeSeg2d::sweep() const { return isArc() ? 4.0 * std::atan(bulge) : 0.0; }

double AcGeBulgeSeg2d::radius() const
{
    const double c = p0.distanceTo(p1);
    return c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
}

AcGePoint2d AcGeBulgeSeg2d::center() const
{
    const AcGeVector2d chord = p1 - p0;
    // Offset of the centre from the chord's middle, in chord lengths: 0 for a half circle, 0.5 for
    // a quarter circle (bulge about 0.414).
    const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
    return AcGePoint2d((p0.x + p1.x) / 2, (p0.y + p1.y) / 2) + chord.perpVector() * k;
}

double AcGeBulgeSeg2d::startAngle() const { return (p0 - center()).angle(); }

double AcGeBulgeSeg2d::length() const { return isArc() ? radius() * std::fabs(sweep()) : p0.distanceTo(p1); }

AcGePoint2d AcGeBulgeSeg2d::pointAt(double t) const
{
    // The ends are returned as stored, so joined segments meet without trigonometric rounding.
    if (t == 0.0) return p0;
    if (t == 1.0) return p1;
    if (!isArc()) return p0 + (p1 - p0) * t;
    const AcGePoint2d c = center();
    const double r = radius();
    const double a = startAngle() + sweep() * t;
    return AcGePoint2d(c.x + r * std::cos(a), c.y + r * std::sin(a));
}

AcGeVector2d AcGeBulgeSeg2d::tangentAt(double t) const
{
    if (!isArc()) return (p1 - p0).normal();
    const double a = startAngle() + sweep() * t;
    const AcGeVector2d radial(std::cos(a), std::sin(a));
    return sweep() > 0 ? radial.perpVector() : -radial.perpVector();
}

// The result is not clamped: points before the start give negative values and points past the end
// give values above 1.
double AcGeBulgeSeg2d::paramOf(const AcGePoint2d& p) const
{
    if (!isArc()) {
        const AcGeVector2d d = p1 - p0;
        const double l2 = d.lengthSqrd();
        return l2 > 0 ? (p - p0).dotProduct(d) / l2 : 0.0;
    }
    const double s = sweep();
    double a = normalizeAngle((p - center()).angle() - startAngle());
    if (s < 0) a = a == 0 ? 0 : 2 * kPi - a;
    // Angles past the end are read as before the start when nearer to it.
    const double as = std::fabs(s);
    // With a sweep of 90 degrees, a point at 350 is 260 past the end but 10 before the start, so
    // it reads as -10/90.
    if (a > as && (a - as) > (2 * kPi - a)) a -= 2 * kPi;
    return a / as;
}

double AcGeBulgeSeg2d::closestParam(const AcGePoint2d& p) const
{
    // The centre is equally far from the whole arc and has no angle of its own, so the start is
    // returned.
    if (!isArc() || p.distanceTo(center()) == 0.0) {
        if (isArc()) return 0.0;
        return std::clamp(paramOf(p), 0.0, 1.0);
    }
    const double t = paramOf(p);
    if (t >= 0.0 && t <= 1.0) return t;
    return p.distanceTo(p0) <= p.distanceTo(p1) ? 0.0 : 1.0;
}

AcGeBulgeSeg2d AcGeBulgeSeg2d::sub(double t0, double t1) const
{
    // Bulge is not proportional to angle: half of a half circle has bulge tan(pi/8), about 0.414,
    // not 0.5.
    const double b = isArc() ? acgeBulgeFromSweep(sweep() * (t1 - t0)) : 0.0;
    return AcGeBulgeSeg2d(pointAt(t0), pointAt(t1), b);
}

double AcGeBulgeSeg2d::doubleAreaTerm() const
{
    double a = p0.x * p1.y - p1.x * p0.y;
    if (isArc()) {
        const double r = radius();
        const double s = sweep();
        // Adds twice the area between chord and arc, negative for clockwise arcs. A half circle of
        // radius 1 adds pi.
        a += r * r * (s - std::sin(s));
    }
    return a;
}

void AcGeBulgeSeg2d::getExtents(AcGePoint2d& lo, AcGePoint2d& hi) const
{
    lo.set(std::min(p0.x, p1.x), std::min(p0.y, p1.y));
    hi.set(std::max(p0.x, p1.x), std::max(p0.y, p1.y));
    if (!isArc()) return;
    const AcGePoint2d c = center();
    const double r = radius();
    // Each axis extreme of the circle inside the sweep widens the box.
    for (int k = 0; k < 4; ++k) {
        const AcGePoint2d q(c.x + r * std::cos(k * kPi / 2), c.y + r * std::sin(k * kPi / 2));
        const double t = paramOf(q);
        // The ends are already in the box, so only extremes strictly inside the sweep matter.
        if (t > 0.0 && t < 1.0) {
            lo.set(std::min(lo.x, q.x), std::min(lo.y, q.y));
            hi.set(std::max(hi.x, q.x), std::max(hi.y, q.y));
        }
    }
}
