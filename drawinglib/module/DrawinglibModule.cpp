/*
 * Holds one module handle, null until a caller assigns it through the reference.
 */
#include "drawinglib/module/DrawinglibModule.h"

namespace drawinglib {

HINSTANCE& ModuleInstance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

}  // namespace drawinglib
