#include "base/terrain/SpotHeights.h"

#include "ge/AcGeConstants.h"

#include <cmath>

namespace {

const double kSnapDistance = 0.01;

struct Sector {
    bool used = false;
    double distance = 0.0;
    double z = 0.0;
};

}  // namespace

int GetPtHeightByArr(const AcGePoint3dArray& spots, AcGePoint3d& point)
{
    if (spots.length() < 3) return 0;
    Sector sectors[8];
    for (const AcGePoint3d& spot : spots) {
        double dx = spot.x - point.x, dy = spot.y - point.y;
        double d = std::sqrt(dx * dx + dy * dy);
        if (!std::isfinite(d)) continue;  // a spot without a usable position
        if (d < kSnapDistance) {
            point.z = spot.z;
            return 1;
        }
        double angle = std::atan2(dy, dx);
        if (angle < 0.0) angle += 2.0 * AcGe::kPi;
        int k = static_cast<int>(angle / (AcGe::kPi / 4.0));
        if (k >= 8) k = 0;  // an angle that comes out as 2π
        Sector& s = sectors[k];
        if (!s.used || d < s.distance) {
            s.used = true;
            s.distance = d;
            s.z = spot.z;
        }
    }
    // The nearer of the chosen spots weigh more: weight 1/d. However small the weights of far spots, they still
    // blend: only a point whose sectors are all empty (no spot with a usable position) gets 0.
    double w = 0.0, z = 0.0;
    bool any = false;
    for (const Sector& s : sectors) {
        if (s.used) {
            any = true;
            w += 1.0 / s.distance;
            z += s.z / s.distance;
        }
    }
    point.z = any ? z / w : 0.0;
    return 1;
}
