#pragma once
// The work a typed interval, spacing or step asks for is bounded by the input's size: a terrain command
// makes at most kMaxSteps levels, grid cells, samples or points, and refuses a value that would ask for
// more, or one too small to advance the values it is added to.
#include "sys/CString.h"

constexpr double kMaxSteps = 1e6;

// Steps of the size from one value to the other: |to − from| / step; +inf for a step that is not above 0
// or not finite, for values that are not finite, and for a step that no longer changes the larger of the
// two magnitudes when added to it.
double StepsBetween(double from, double to, double step);
// True for at most kMaxSteps steps; else false with the refusal naming the field, its value and the bound
// ("等高距1e-07过小:所需数量超过上限1000000").
bool WithinStepBound(double steps, const CString& field, double value, CString& refusal);
