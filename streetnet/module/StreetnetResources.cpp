/*
 * Hands out one writable module handle, null until a caller assigns it.
 */
#include "streetnet/module/StreetnetResources.h"

HINSTANCE& StreetnetResourceModule()
{
    static HINSTANCE module = nullptr;
    return module;
}
