#include "ge/internal/AcGeNearCover.h"

#include <algorithm>
#include <cmath>

namespace {

void keep(double t0, double t1, std::vector<std::pair<double, double>>& covered)
{
    t0 = std::max(t0, 0.0);
    t1 = std::min(t1, 1.0);
    if (t0 < t1) covered.emplace_back(t0, t1);
}

}  // namespace

void acgeInsideDisc(const AcGeBulgeSeg2d& e, const AcGePoint2d& c, double r,
                    std::vector<std::pair<double, double>>& covered)
{
    if (!(r > 0.0)) return;
    // A nearly straight arc's far centre would cost the angles their digits, so such an arc is not covered at
    // all: covering less only leaves more to the checks that follow.
    if (e.isArc() && std::fabs(e.bulge) < 1e-3) return;
    if (!e.isArc()) {
        // |p0 + t v - c|² < r² between the two roots.
        const AcGeVector2d v = e.p1 - e.p0, w = e.p0 - c;
        const double a = v.lengthSqrd(), b = w.dotProduct(v), k = w.lengthSqrd() - r * r;
        const double disc = b * b - a * k;
        if (a == 0.0 || disc <= 0.0) return;
        const double root = std::sqrt(disc);
        keep((-b - root) / a, (-b + root) / a, covered);
        return;
    }
    const AcGePoint2d ce = e.center();
    const double re = e.radius();
    const AcGeVector2d toC = c - ce;
    const double dist = toC.length();
    if (dist + re < r) {
        keep(0.0, 1.0, covered);
        return;
    }
    if (dist == 0.0 || dist >= re + r || dist + r <= re) return;
    // The disc holds the arc of e's circle within half an angle of the direction of c, seen from e's centre.
    const double half = std::acos(std::clamp((re * re + dist * dist - r * r) / (2 * re * dist), -1.0, 1.0));
    const double sweep = std::fabs(e.sweep());
    const AcGeVector2d u0 = e.p0 - ce;
    double at = std::atan2(u0.crossProduct(toC), u0.dotProduct(toC));
    if (e.bulge < 0) at = -at;
    if (at < 0) at += 2 * AcGe::kPi;
    for (double turn : {-2 * AcGe::kPi, 0.0, 2 * AcGe::kPi})
        keep((at + turn - half) / sweep, (at + turn + half) / sweep, covered);
}
