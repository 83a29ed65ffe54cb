/*
 * Turns a length and a step into a step count and tests it against the placement limit.
 */
#include "green/core/StepBounds.h"

#include <cmath>
#include <limits>

double StepsAlong(double length, double step)
{
    // Infinity fails the bound test, so an unusable step is refused there without a division.
    if (!IsPositiveLength(step) || !std::isfinite(length)) return std::numeric_limits<double>::infinity();
    // A length of 100 at step 0.00001 gives 10,000,000 steps, ten times the limit.
    return std::fabs(length) / step;
}

bool WithinPlacementBound(double steps, const CString& field, double value, CString& refusal)
{
    if (steps <= kMaxPlacements) return true;
    refusal.Format(_T("%s%g过小:所需数量超过上限%.0f"), field.GetString(), value, kMaxPlacements);
    return false;
}

bool IsPositiveLength(double value) { return value > 0.0 && std::isfinite(value); }
