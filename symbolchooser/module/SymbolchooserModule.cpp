/*
 * Keeps the module's instance handle, null until assigned through the returned reference.
 */
#include "symbolchooser/module/SymbolchooserModule.h"

namespace symbolchooser {

HINSTANCE& ModuleInstance()
{
    static HINSTANCE instance = nullptr;
    return instance;
}

}  // namespace symbolchooser
