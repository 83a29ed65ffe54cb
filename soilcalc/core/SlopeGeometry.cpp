/*
 * Finds where a slope leaving a corner ends. CornerBisector gives the plan direction and
 * half-angle, and SlopeLevelEnd combines them with a level's measures: an ordinary level ends
 * after a computed length, while the last one runs on to the ground, whose height comes from the
 * caller's function. That function is called repeatedly during the search, so its cost matters.
 */
#include "soilcalc/core/SlopeGeometry.h"
#include "ge/AcGeConstants.h"

#include <cmath>

namespace {

double PlanAngle(AcGeVector3d v)
{
    double a = std::atan2(v.y, v.x);
    if (a < 0) a += 2 * AcGe::kPi;
    return a;
}

// Along the unit vector u from the start: the length of the estimate; the foot where the line's height meets
// the ground, refined by halving while the height differs by 0.001 or more.
AcGePoint3d FootOnGround(AcGePoint3d start, AcGeVector3d u, double estimate, const NaturalHeight& natural)
{
    // Height of the line above the ground at distance s; its sign tells the side, and a change of
    // sign encloses the foot.
    auto gap = [&](double s) {
        const AcGePoint3d p = start + u * s;
        return p.z - natural(p.x, p.y);
    };
    const AcGePoint3d first = start + u * estimate;
    if (std::fabs(gap(estimate)) < 0.001) return first;
    const double g0 = gap(0);
    // The far end of a bracket: the first multiple of the estimate where the sign has turned.
    double lo = 0, hi = estimate;
    bool bracketed = false;
    for (int i = 0; i < 64 && !bracketed; ++i) {
        if ((gap(hi) > 0) != (g0 > 0)) {
            bracketed = true;
            break;
        }
        // Moving the near end along keeps it on the starting side, so the bracket holds only the
        // last doubling.
        lo = hi;
        hi *= 2;
    }
    // When the line never changes side within the doublings, the estimate stands as the result.
    if (!bracketed) return first;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2, g = gap(mid);
        if (std::fabs(g) < 0.001) return start + u * mid;
        // The near end keeps the starting sign and the far end the opposite one, so the foot stays
        // between them.
        if ((g > 0) == (g0 > 0))
            lo = mid;
        else
            hi = mid;
    }
    return start + u * ((lo + hi) / 2);
}

}  // namespace

SlopeDirection CornerBisector(AcGePoint3d Pa, AcGePoint3d Pb, AcGePoint3d Pc)
{
    const AcGeVector3d ab(Pb.x - Pa.x, Pb.y - Pa.y, 0), cb(Pb.x - Pc.x, Pb.y - Pc.y, 0);
    const double a1 = PlanAngle(ab), a2 = PlanAngle(cb);
    const double mean = (a1 + a2) / 2;
    SlopeDirection s;
    s.d.set(std::cos(mean), std::sin(mean), 0);
    // Angles of 10° and 350° average to 180°, pointing the wrong way; the flip gives 0°.
    if (std::fabs(a1 - a2) > AcGe::kPi) s.d = -s.d;
    double angle = a2 - a1;
    while (angle < 0) angle += 2 * AcGe::kPi;
    while (angle >= 2 * AcGe::kPi) angle -= 2 * AcGe::kPi;
    // Takes the smaller angle between the edges, so the half-angle is at most a right angle.
    if (angle > AcGe::kPi) angle = 2 * AcGe::kPi - angle;
    s.halfAngle = angle / 2;
    return s;
}

AcGePoint3d SlopeLevelEnd(AcGePoint3d start, const SlopeDirection& direction, const SlopeLevel& level, bool last,
                          const NaturalHeight& natural)
{
    double t = 0, h = 0;
    if (!last) {
        // Flat and vertical levels are settled first, since the ratio below divides by the width
        // and the length divides by the ratio.
        if (std::fabs(level.height) < 1e-7) return start + direction.d * level.width;
        if (std::fabs(level.width) < 1e-6) return start + AcGeVector3d(0, 0, level.height);
        t = level.height / level.width;
        h = level.height;
    } else {
        const double zn = natural(start.x, start.y);
        // The ratio's sign sends the line down from above the ground and up from below it.
        t = start.z > zn ? -std::fabs(level.slope) : std::fabs(level.slope);
        h = zn - start.z;
    }
    if (t == 0) return start;
    // A unit step along the bisector moves only the sine of the half-angle away from the edge, so
    // the rise shrinks by that factor.
    const AcGeVector3d u = AcGeVector3d(direction.d.x, direction.d.y, std::sin(direction.halfAngle) * t).normal();
    // Height 3 at ratio 0.75 has a run of 4 and so a length of 5.
    const double L = std::fabs(h) * std::sqrt(1 + 1 / (t * t));
    if (!last) return start + u * L;
    return FootOnGround(start, u, L, natural);
}
