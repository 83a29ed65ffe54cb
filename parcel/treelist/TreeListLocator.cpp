// Where the dialog driver clicks for "cell <ctrl> <row> <column>" on a tree-list control: the row is an
// index into its shown rows, scrolled into view first. Registered with the window class and withdrawn
// before the module that registered it unloads, so the driver never calls into unloaded code.
#include "parcel/treelist/TreeListInternal.h"
#include "win/hostonly/CellLocator.h"

namespace treelist {
namespace {

bool LocateCell(HWND h, int row, int column, POINT* p)
{
    if (row < 0 || column < 0) return false;
    LRESULT item = SendMessageW(h, TLM_GETITEMOFROW, 0, row);
    if (!item) return false;
    SendMessageW(h, TVM_ENSUREVISIBLE, (WPARAM)column, item);
    RECT r{};
    PutItem(r, (uint32_t)item);
    if (!SendMessageW(h, TVM_GETITEMRECT, TLR_CELLLABEL | ((WPARAM)column << 24), (LPARAM)&r)) return false;
    *p = POINT{r.left + 6 < r.right ? r.left + 6 : (r.left + r.right) / 2, (r.top + r.bottom) / 2};
    return true;
}

}  // namespace

void RegisterCellLocator(bool registered)
{
    win::RegisterCellLocator(TREELIST_CLASSNAME, registered ? win::CellLocator(LocateCell) : win::CellLocator());
}

}  // namespace treelist
