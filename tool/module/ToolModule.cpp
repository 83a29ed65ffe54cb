/*
 * Holds one module handle, null until set through the returned reference.
 */
#include "tool/module/ToolModule.h"

namespace toolmodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

}  // namespace toolmodule
