#pragma once
// vertical's resources: the chainage label settings dialog with its two pictures, and the two road panels.
#include "sys/WinTypes.h"

void RegisterVerticalResources(HINSTANCE module);
