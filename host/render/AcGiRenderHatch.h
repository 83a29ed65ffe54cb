#pragma once
// A hatch's pattern lines for a picture: each pattern line family (angle, base point, offset to the next line,
// dashes) laid over the hatch's loops in its plane and clipped to the area the hatch style fills: every loop
// by the even-odd rule (normal), the outermost loops and their first islands (outer), or the outermost loops
// alone (ignore). Dashes: positive drawn, negative a gap, zero a dot; none is a continuous line.
#include "ge/AcGePoint.h"

#include <array>
#include <vector>

struct AcGiHatchPatternLine {
    double angle = 0.0;
    AcGePoint2d base;
    AcGeVector2d offset;
    std::vector<double> dashes;
};

using AcGiHatchSegment = std::array<AcGePoint2d, 2>;

// The loops (closed rings of points, the last may repeat the first) that bound the area the style fills, to be
// filled by the even-odd rule; style is AcDbHatch::HatchStyle. Rings of fewer than three points are left out.
std::vector<std::vector<AcGePoint2d>> acgiHatchFilledRings(const std::vector<std::vector<AcGePoint2d>>& loops,
                                                           int style);

// The pattern lines over the area acgiHatchFilledRings gives. A family
// whose lines would lie closer than the loops' extent allows (more than kAcGiMaxHatchLines) is left out, so a
// pattern far too fine for its area cannot flood the picture.
const int kAcGiMaxHatchLines = 20000;
std::vector<AcGiHatchSegment> acgiHatchPatternSegments(const std::vector<std::vector<AcGePoint2d>>& loops, int style,
                                                       const std::vector<AcGiHatchPatternLine>& pattern);
