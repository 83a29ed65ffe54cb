#pragma once
// parcel's dialog resources, registered at load in three groups; each dialog registers its own template.
#include "sys/WinTypes.h"

// The generation palette 2401, the hatch chooser 2314 and the indicator-style chooser 2738.
void RegisterCreationDialogs(HINSTANCE module);
// The code chooser 2732, the mixed-use dialog 2867, the parcel attribute dialog 5639 and the elevation
// dialog 270.
void RegisterEditDialogs(HINSTANCE module);
// The parcel settings dialogs with their menus and swatch frame, the code, legend and conversion dialogs.
void RegisterParcelSettingsResources(HINSTANCE module);
