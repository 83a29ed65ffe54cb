#pragma once
// The templates of the dialogs that create, fill and label parcels: the generation palette 2401, the hatch
// chooser 2314 and the indicator-style chooser 2738, registered for the module at load.
#include "sys/WinTypes.h"

void RegisterCreationDialogs(HINSTANCE module);
