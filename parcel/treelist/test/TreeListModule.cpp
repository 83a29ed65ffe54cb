// A second deliverable that shows tree lists: built as its own loadable module with its own copy of the
// control, so that the tests can load and unload it.
#include "TreeList.h"

extern "C" __attribute__((visibility("default"))) int TestModuleRegister() { return RegisterTreeListClass(); }

extern "C" __attribute__((visibility("default"))) HWND TestModuleCreate(HWND parent)
{
    RegisterTreeListClass();
    return CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr,
                           nullptr, nullptr);
}
