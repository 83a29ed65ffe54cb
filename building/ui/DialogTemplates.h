#pragma once
// The templates of building's dialogs, registered among the module's resources at load.
#include "sys/WinTypes.h"

void RegisterBuildingDialogs(HINSTANCE module);
