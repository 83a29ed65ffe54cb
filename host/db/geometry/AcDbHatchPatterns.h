#pragma once
// The hatch patterns the host knows: the standard set and the custom patterns of the pattern files (*.pat)
// in the installation's Sys folder ("*NAME,description" lines); setPattern(kPreDefined, name), HATCH and the
// pattern palette refuse other names. Names compare without regard to case.
#include <string>
#include <vector>

#include "sys/Tchar.h"

bool acdbIsPredefinedHatchPattern(const ACHAR* name);
// The custom patterns' names (upper case) of the pattern files below the current installation root.
std::vector<std::wstring> acdbCustomHatchPatterns();
