#pragma once
// The plain layout of a ground profile: where a line is sampled, and the frame's elevation range.
#include <vector>

// The most samples along a profile line and ticks on either of its axes.
const int kMaxProfileTicks = 100000;

// Distances 0, step, 2·step, … below the length, and the length itself unless the last lies within 0.0001.
std::vector<double> ProfileDistances(double length, double step);

// Bottom = ⌊lowest / e⌋ · e − 2 (the floor, so that negative heights stay inside), top = trunc(highest / e + 1)
// · e.
struct ProfileRange {
    double bottom = 0, top = 0;
    static ProfileRange Of(double lowest, double highest, double exaggeration);
};
