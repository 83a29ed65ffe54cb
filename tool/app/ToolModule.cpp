// The module's instance, kept in the core so that the commands and dialogs find their resources.
#include "tool/app/ToolApp.h"

namespace toolmodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

}  // namespace toolmodule
