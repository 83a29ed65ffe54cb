/*
 * Keeps the document reactor pointer in a function-local static, returned by reference so callers
 * can set and clear it.
 */
#include "base/module/BaseModule.h"

namespace basemodule {

AsdkDocManagerReactor*& DocReactor()
{
    static AsdkDocManagerReactor* reactor = nullptr;
    return reactor;
}

}  // namespace basemodule
