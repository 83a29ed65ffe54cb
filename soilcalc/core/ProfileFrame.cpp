/*
 * Lays out a profile's sample distances and its frame's elevation range; each distance is computed
 * as a multiple of the step, so rounding does not build up.
 */
#include "soilcalc/core/ProfileFrame.h"

#include <cmath>

std::vector<double> ProfileDistances(double length, double step)
{
    std::vector<double> distances;
    if (!(step > 0) || length < 0) return distances;
    for (int i = 0; i * step <= length; ++i) distances.push_back(i * step);
    // Length 10 with step 3 gives 0, 3, 6, 9, 10.
    if (length - distances.back() > 0.0001) distances.push_back(length);
    return distances;
}

ProfileRange ProfileRange::Of(double lowest, double highest, double exaggeration)
{
    ProfileRange r;
    r.bottom = std::floor(lowest / exaggeration) * exaggeration - 2;
    r.top = std::trunc(highest / exaggeration + 1) * exaggeration;
    return r;
}
