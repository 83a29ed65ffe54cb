#pragma once
// The work a typed spacing, step, width or density asks for is bounded by the input's size: a planting
// command places at most kMaxPlacements objects or points along one curve or in one outline, and refuses a
// value that would ask for more (a step too small to advance the distance it is added to asks for more).
#include "sys/CString.h"

constexpr double kMaxPlacements = 1e6;

// Steps of the size along the length: length / step; +inf for a step that is not above 0 or not finite, or
// a length that is not finite.
double StepsAlong(double length, double step);
// True for at most kMaxPlacements steps; else false with the refusal naming the field, its value and the
// bound ("间距1e-05过小:所需数量超过上限1000000").
bool WithinPlacementBound(double steps, const CString& field, double value, CString& refusal);
// A finite number above 0: what a length, width, spacing or scale typed in a field must be.
bool IsPositiveLength(double value);
