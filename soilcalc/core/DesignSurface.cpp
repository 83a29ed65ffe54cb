/*
 * Turns slopes and given points into design heights. SlopeDirection makes falling axes that
 * PlaneOf can span a plane with, while SampleSegment and EdgeHeight serve the sides of a
 * quadrilateral. PlaneOf and EdgeHeight leave their output unchanged when they return false.
 */
#include "soilcalc/core/DesignSurface.h"

#include <algorithm>
#include <cmath>

bool PlaneOf(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& w, DesignPlane& plane)
{
    AcGeVector3d n = u.crossProduct(w);
    const double length = n.length();
    if (!(length > 0)) return false;
    n /= length;
    // The normal has unit length by now, so the limit does not depend on how long the axes are;
    // ZAt divides by c.
    if (std::fabs(n.z) < 1e-9) return false;
    plane.a = n.x;
    plane.b = n.y;
    plane.c = n.z;
    plane.d = -(n.x * origin.x + n.y * origin.y + n.z * origin.z);
    return true;
}

AcGeVector3d SlopeDirection(double angleDegrees, double slopePercent)
{
    const double pi = 4 * std::atan(1.0);
    const double alpha = angleDegrees * pi / 180;
    return AcGeVector3d(std::cos(alpha), std::sin(alpha), -slopePercent / 100);
}

void SampleSegment(const AcGePoint3d& start, const AcGePoint3d& end, AcGePoint3dArray& samples)
{
    const double length = start.distanceTo(end);
    auto add = [&samples](const AcGePoint3d& p) {
        for (int i = 0; i < samples.length(); ++i)
            if (samples[i] == p) return;
        samples.append(p);
    };
    // A length of 12 gives 0, 5, 10 and then the end; a length of 0 skips the loop and with it the
    // division.
    for (double s = 0; s < length; s += 5) add(start + (end - start) * (s / length));
    add(end);
}

bool EdgeHeight(const AcGePoint3d quad[4], const AcGePoint3d& point, double& z)
{
    for (int e = 0; e < 4; ++e) {
        const AcGePoint3d& s = quad[e];
        const AcGePoint3d& t = quad[(e + 1) % 4];
        const double dx = t.x - s.x, dy = t.y - s.y, length = std::hypot(dx, dy);
        if (!(length > 0)) continue;
        // Clamped so that a point beyond an end is measured to that end. On an edge 20 long rising
        // from 10 to 12, 5 along gives z = 10.5.
        const double along = std::clamp(((point.x - s.x) * dx + (point.y - s.y) * dy) / length, 0.0, length);
        const double nx = s.x + dx * along / length, ny = s.y + dy * along / length;
        if (std::hypot(point.x - nx, point.y - ny) < 0.01) {
            z = s.z + (t.z - s.z) * along / length;
            return true;
        }
    }
    return false;
}
