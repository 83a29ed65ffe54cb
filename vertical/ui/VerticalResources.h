#pragma once
// vertical's resources: the chainage label settings, ditch and cross-section dialogs with their pictures, and
// the two road panels.
#include "sys/WinTypes.h"

void RegisterVerticalResources(HINSTANCE module);
