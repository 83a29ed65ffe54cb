#pragma once
// The texts and directions of coordinate labels, on plain values.
#include <string>

#include "ge/AcGePoint.h"

// The value with the decimals ("%0.Nf"); a value that shows as zero shows without a minus sign.
std::wstring FormatCoordValue(double value, int decimals);
// The letter, the separator (1 " ", 2 "=", 3 ":", none otherwise) and the value: "X=3456.789".
std::wstring CoordText(wchar_t letter, int separator, double value, int decimals);
// The number of a stored label text: the letters given and any separator are stripped first ("Y:120.5").
double ReadCoordText(const std::wstring& text, const wchar_t* letters);
// The leader direction (radians) for the cursor at angle phi from the labelled point: the angle delta to the
// base axis beta, in the cursor's quadrant around beta.
double ConstrainedLeaderAngle(double phi, double beta, double delta);
// Where the labelling of road points puts a label's text: (h + 19.5)·√2 from the point along beta + 45°.
AcGePoint3d RoadPointTextPosition(const AcGePoint3d& point, double beta, double height);
