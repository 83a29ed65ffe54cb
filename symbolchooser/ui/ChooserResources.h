#pragma once
// The plug-in's resources registered under the module: every dialog's template, the chooser's tool bar and
// its view menu.
#include "sys/WinTypes.h"

namespace symbolchooser {

void RegisterResources(HINSTANCE module);

}  // namespace symbolchooser
