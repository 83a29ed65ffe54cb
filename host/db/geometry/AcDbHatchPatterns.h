#pragma once
// The predefined hatch patterns the host knows: setPattern(kPreDefined, name) refuses other names.
// Names compare without regard to case.
#include "sys/Tchar.h"

bool acdbIsPredefinedHatchPattern(const ACHAR* name);
