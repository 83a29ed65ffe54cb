#pragma once
// Pattern lines for hatches that carry none (a hatch given a pattern by name keeps only the name): the patterns
// of the installation's pattern files (Sys/*.pat, the first file by name that defines it wins) and the plain
// line patterns LINE (lines 1/8 unit apart), ANSI31 (the same at 45°) and NET (LINE and its crossing at 90°).
#include "render/AcGiRenderHatch.h"

#include <string>

// The named pattern (case ignored) at the hatch's angle (radians) and scale; empty for an unknown name.
std::vector<AcGiHatchPatternLine> acgiNamedHatchPattern(const std::wstring& name, double angle, double scale);

// One pattern out of a pattern file's text: "*NAME,description", then "angle, x,y, dx,dy[, dash...]" lines
// (angle in degrees; the offset dx along the line, dy across it; ";" starts a comment) up to the next "*".
// Lines in the pattern's own units, angles in radians and offsets turned into the drawing's axes; lines with
// fewer than five numbers or with numbers that are not finite are skipped.
std::vector<AcGiHatchPatternLine> acgiPatternFromFile(const std::string& text, const std::wstring& name);
