#include "soilcalc/core/PlaneBalance.h"

#include <cmath>

PlaneBalance PlaneBalance::Of(double fill, double cut, double borrow, double spoil)
{
    PlaneBalance b;
    const double f = std::fabs(fill) - spoil, c = std::fabs(cut) - borrow;
    b.net = f - c;
    // Without fill the cut is the measure, so that a plane above all ground still rises or falls; volumes
    // below a thousandth of a cubic metre count as none (rounding left over from a balanced plane).
    const double measure = f > 0.001 ? f : std::fabs(c);
    b.ratio = measure > 0.001 ? b.net / measure : 0;
    return b;
}
