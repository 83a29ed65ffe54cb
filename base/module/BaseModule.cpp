#include "base/module/BaseModule.h"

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

AsdkDocManagerReactor*& DocReactor()
{
    static AsdkDocManagerReactor* reactor = nullptr;
    return reactor;
}

}  // namespace basemodule
