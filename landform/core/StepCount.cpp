/*
 * Turns a range and a step into a number of steps and refuses too many; the infinity StepsBetween
 * gives for unusable input fails the same bound.
 */
#include "landform/core/StepCount.h"

#include <algorithm>
#include <cmath>
#include <limits>

double StepsBetween(double from, double to, double step)
{
    const double largest = std::max(std::fabs(from), std::fabs(to));
    // Adding 1 to 1e16 leaves a double unchanged, so a loop with that step would never advance.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(largest) || largest + step == largest)
        return std::numeric_limits<double>::infinity();
    return std::fabs(to - from) / step;
}

bool WithinStepBound(double steps, const CString& field, double value, CString& refusal)
{
    if (steps <= kMaxSteps) return true;
    refusal.Format(_T("%s%g过小:所需数量超过上限%.0f"), field.GetString(), value, kMaxSteps);
    return false;
}
