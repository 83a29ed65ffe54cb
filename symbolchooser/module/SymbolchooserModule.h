#pragma once
// symbolchooser's module-wide state: its instance handle (its resources are registered under it).
#include "sys/WinTypes.h"

namespace symbolchooser {

HINSTANCE& ModuleInstance();

}  // namespace symbolchooser
