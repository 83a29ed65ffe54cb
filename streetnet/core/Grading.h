#pragma once
// The arithmetic of the grading labels: elevation texts, the grade line through two elevations, and the
// texts of a slope label by its style.
#include <vector>

#include "ge/AcGePoint.h"
#include "sys/CString.h"

// The value written with the decimals ("%0.<n>f"; negative decimals count as 0).
CString FormatFixed(double value, int decimals);

// True with the value when the text starts (after blanks) with a decimal number: "12.5", "-3", ".5m".
// A text without one ("abc", "", "-") is no elevation.
bool ReadElevation(const CString& text, double& value);

// The number of characters after the first "." of the text; 0 without one.
int DecimalsOf(const CString& text);

// The grade from A (elevation zA) to B (zB) at plan distance d > 0: rise per unit of plan distance, the
// length along the slope and the slope in percent over that length.
struct GradeLine {
    double rise = 0.0;
    double slopeLength = 0.0;
    double slope = 0.0;
};
GradeLine MakeGradeLine(double d, double zA, double zB);

// The elevation at the foot of p on the line through a and b (extended both ways): zA plus the rise over
// the distance from a, or minus it behind a. The foot is given back.
double ElevationAlongGrade(const AcGePoint3d& a, const AcGePoint3d& b, double zA, double rise, const AcGePoint3d& p,
                           AcGePoint3d& foot);

// The texts of a slope label of style 0 to 7 (one, or two for the styles 3, 5 and 7: the upper first).
std::vector<CString> SlopeLabelTexts(double slope, double length, int decimals, int style);
