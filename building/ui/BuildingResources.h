#pragma once
// building's resources, registered at load: each dialog's template (beside its dialog) and the pictures.
#include "sys/WinTypes.h"

void RegisterBuildingDialogs(HINSTANCE module);
