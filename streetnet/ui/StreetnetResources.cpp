/*
 * Holds one module handle, null until assigned through the returned reference.
 */
#include "streetnet/ui/StreetnetResources.h"

HINSTANCE& StreetnetResourceModule()
{
    static HINSTANCE module = nullptr;
    return module;
}
