// A second deliverable that shows tree lists: built as its own loadable module with its own copy of the
// control, so that the tests can load and unload it.
#include "parcel/treelist/TreeList.h"
#include "parcel/treelist/TreeListCtrl.h"

extern "C" __attribute__((visibility("default"))) int TestModuleRegister() { return RegisterTreeListClass(); }

extern "C" __attribute__((visibility("default"))) HWND TestModuleCreate(HWND parent)
{
    RegisterTreeListClass();
    return CreateWindowExW(0, TREELIST_CLASSNAME, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr,
                           nullptr, nullptr);
}

// A control made the dialogs' way: the class library subclasses it, and the object deletes itself when its
// window goes.
namespace {
class OwnedTreeListCtrl : public CTreeListCtrl {
protected:
    void PostNcDestroy() override { delete this; }
};
}  // namespace

extern "C" __attribute__((visibility("default"))) HWND TestModuleCreateCtrl(HWND parent)
{
    RegisterTreeListClass();
    auto* ctrl = new OwnedTreeListCtrl;
    if (!ctrl->Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, CWnd::FromHandle(parent), 7)) {
        delete ctrl;
        return nullptr;
    }
    ctrl->InsertItem(L"from the module");
    return ctrl->GetSafeHwnd();
}
