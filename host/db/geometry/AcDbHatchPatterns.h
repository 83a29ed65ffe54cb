#pragma once
// The hatch patterns the host knows: the standard set and the custom patterns of the pattern files (*.pat)
// in the installation's Sys folder ("*NAME,description" lines); setPattern(kPreDefined, name), HATCH and the
// pattern palette refuse other names. Names compare without regard to case.
#include <string>
#include <vector>

#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"

bool acdbIsPredefinedHatchPattern(const ACHAR* name);
// The custom patterns' names (upper case) of the pattern files below the current installation root.
std::vector<std::wstring> acdbCustomHatchPatterns();

// One line family of a pattern: angle (radians), base point, offset to the next line, dashes (positive drawn,
// negative a gap, zero a dot; none is a continuous line).
struct AcDbHatchPatternLine {
    double angle = 0.0;
    AcGePoint2d base;
    AcGeVector2d offset;
    AcGeDoubleArray dashes;
};

// The named pattern's lines (case ignored) at the hatch's angle (radians) and scale: the pattern files of the
// installation first (the first file by name that defines it wins), then the host's own definitions of the
// standard patterns it draws (the ANSI31 to ANSI38 families, LINE, NET, NET3, DASH, DOTS, SQUARE, CROSS,
// BRICK, GRASS). Empty for a name nobody defines, or an angle or scale that is not usable.
std::vector<AcDbHatchPatternLine> acdbHatchPatternLines(const std::wstring& name, double angle, double scale);

// One pattern out of a pattern file's text: "*NAME,description", then "angle, x,y, dx,dy[, dash...]" lines
// (angle in degrees; the offset dx along the line, dy across it; ";" starts a comment) up to the next "*".
// Lines in the pattern's own units, angles in radians and offsets turned into the drawing's axes; lines with
// fewer than five numbers or with numbers that are not finite are skipped.
std::vector<AcDbHatchPatternLine> acdbPatternFromFile(const std::string& text, const std::wstring& name);
