#pragma once
// Elevation and slope label texts: the decimals of an elevation, and a slope text "L=<length> <prefix>i=
// <slope>%" recomputed for a new height difference.
#include "sys/CString.h"

// The characters after the last "." (1 when there is none).
int ElevationDecimals(const CString& elevation);
// The text formatted with the decimals ("%0.<n>f").
CString FormatElevation(double value, int decimals);
// The slope part of "L=25.00 i=2.5%" recomputed as |difference| / length × 100 with the old slope's
// decimals; false (text unchanged) unless the text has exactly two blank-separated parts and a length
// above 0.
bool RecomputeSlope(const CString& text, double difference, CString& slope);
