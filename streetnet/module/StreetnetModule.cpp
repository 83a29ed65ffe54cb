/*
 * Hands out references to two function-local statics, which callers may read or assign.
 */
#include "streetnet/module/StreetnetModule.h"

namespace streetnetmodule {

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

}  // namespace streetnetmodule
