/*
 * Keeps both values as function-local statics, created on first use.
 */
#include "base/util/ModuleState.h"

namespace basemodule {

HINSTANCE& Instance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

CString& Folder()
{
    static CString folder;
    return folder;
}

}  // namespace basemodule
