/*
 * Finds the multiples of a spacing along an edge and can count them beforehand, so that a caller
 * can refuse a spacing before anything is listed. Counting and listing both start from
 * FirstGridValue and stop below the upper end.
 */
#include "optbook/core/GridValues.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

double FirstGridValue(double lo, double spacing)
{
    // trunc rounds towards zero: at spacing 100, -250 gives -200, already inside, while 250 gives
    // 200 and needs one more step to 300. A positive edge on a multiple is skipped (200 gives
    // 300), but 0 and -200 are kept.
    double first = std::trunc(lo / spacing) * spacing;
    if (lo > 0) first += spacing;
    return first;
}

namespace {

double ValueCount(double lo, double hi, double spacing)
{
    const double first = FirstGridValue(lo, spacing);
    return first < hi ? std::ceil((hi - first) / spacing) : 0;
}

}  // namespace

std::vector<double> GridValues(double lo, double hi, double spacing)
{
    std::vector<double> values;
    // A negative spacing would step away from hi and the loop would never end.
    if (!(spacing > 0)) return values;
    // Each value is computed from its index, so that long runs do not gather rounding errors.
    const double first = FirstGridValue(lo, spacing);
    for (long i = 0;; ++i) {
        const double value = first + double(i) * spacing;
        if (!(value < hi)) break;
        values.push_back(value);
    }
    return values;
}

double GridNodeCount(double x1, double y1, double x2, double y2, double spacing)
{
    // DBL_MAX exceeds any node limit, so a caller's upper bound also refuses a NaN or infinite
    // spacing.
    if (!(spacing > 0) || !std::isfinite(spacing)) return DBL_MAX;
    return ValueCount(x1, x2, spacing) * ValueCount(y1, y2, spacing);
}

bool GridSpacingResolves(double x1, double y1, double x2, double y2, double spacing)
{
    const double largest = std::max({std::fabs(x1), std::fabs(y1), std::fabs(x2), std::fabs(y2)});
    return spacing >= largest * kSmallestRelativeSpacing;
}
