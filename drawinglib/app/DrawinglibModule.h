#pragma once
// drawinglib's module handle and its resources (the dock dialog, its tool bar and tips, the tree's menu).
#include "win/WinDef.h"

namespace drawinglib {

HINSTANCE& ModuleInstance();
void RegisterResources(HINSTANCE module);

}  // namespace drawinglib
