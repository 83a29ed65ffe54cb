#pragma once
// The pane's resources registered under the module: every dialog's template, the dock tool bar and its
// tips, the menus of the folder tree and the block list.
#include "sys/WinTypes.h"

namespace drawinglib {

void RegisterResources(HINSTANCE module);

}  // namespace drawinglib
