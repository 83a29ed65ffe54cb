#pragma once
// tool's resources: the dialog templates (each beside its dialog), the special-character toolbar and its
// string table.
#include "sys/WinTypes.h"

void RegisterToolResources(HINSTANCE module);
