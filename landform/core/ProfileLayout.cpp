/*
 * Works out the sampling distances and the elevation frame of a profile from plain numbers, as two
 * independent functions without shared state.
 */
#include "landform/core/ProfileLayout.h"

#include <cmath>

std::vector<double> SectionDistances(double length, double step)
{
    std::vector<double> distances;
    if (!(step > 0) || !(length >= 0)) return distances;
    // Multiplying i by the step keeps rounding errors from adding up; i = 0 passes for every
    // accepted length, so back() below has an element.
    for (int i = 0; i * step <= length; ++i) distances.push_back(i * step);
    if (length - distances.back() > 0.0001) distances.push_back(length);
    return distances;
}

ProfileBounds ProfileBoundsOf(double lowest, double highest, double verticalScale)
{
    ProfileBounds b;
    b.bottom = std::floor(lowest / verticalScale) * verticalScale - 2.0;
    // With scale 5 a highest point of 10 gives trunc(3) · 5 = 15, so a height on a grid line still
    // gets room above it.
    b.top = std::trunc(highest / verticalScale + 1) * verticalScale;
    return b;
}
