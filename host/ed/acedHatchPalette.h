#pragma once
// The host's hatch-pattern palette. Answered by a script input "<dialog pattern NAME>" (the pattern of
// that name, as the palette lists it) or "<dialog pattern cancel>" / "<dialog cancel>".
#include "sys/WinTypes.h"

// True with newPattern set to a copy of the chosen name (the caller frees it with acutDelString or free());
// false with newPattern null when the palette was cancelled or the name is no pattern it lists.
// currentPattern (may be null) is the one shown selected; showCustom lists the custom patterns too.
bool acedHatchPalletteDialog(const ACHAR* currentPattern, bool showCustom, ACHAR*& newPattern);
