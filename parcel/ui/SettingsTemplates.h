#pragma once
// The templates, menus and the swatch frame of the parcel settings dialogs, registered among the module's
// resources at load.
#include "sys/WinTypes.h"

void RegisterParcelSettingsResources(HINSTANCE module);
