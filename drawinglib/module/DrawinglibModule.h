#pragma once
// drawinglib's module handle: its resources (the dock dialog, its tool bar and tips, the menus) are
// registered under it.
#include "sys/WinTypes.h"

namespace drawinglib {

HINSTANCE& ModuleInstance();

}  // namespace drawinglib
