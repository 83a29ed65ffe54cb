#pragma once
// tool's resources: the dialog templates, the special-character toolbar and its string table.
#include "sys/WinTypes.h"

void RegisterToolResources(HINSTANCE module);
