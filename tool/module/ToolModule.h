#pragma once
// tool's module state: its resource instance, set at process attach, for the commands and dialogs to find
// their resources.
#include "sys/WinTypes.h"

namespace toolmodule {

HINSTANCE& Instance();

}  // namespace toolmodule
