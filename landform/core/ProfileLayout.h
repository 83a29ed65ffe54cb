#pragma once
// The plain layout of a terrain profile: the distances a section line is sampled at and the elevation
// range its frame spans.
#include <vector>

// 0, step, 2·step, … up to the length, then the length itself unless the last lies within 0.0001 of it;
// empty for a step not above 0.
std::vector<double> SectionDistances(double length, double step);

// bottom = ⌊lowest / scale⌋ · scale − 2 (the floor keeps negative heights inside the frame),
// top = trunc(highest / scale + 1) · scale.
struct ProfileBounds {
    double bottom = 0, top = 0;
};
ProfileBounds ProfileBoundsOf(double lowest, double highest, double verticalScale);
