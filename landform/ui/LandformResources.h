#pragma once
// The dialogs, menu and strings of landform, registered under the module's handle at load.
#include "sys/WinTypes.h"

void RegisterLandformResources(HINSTANCE module);
