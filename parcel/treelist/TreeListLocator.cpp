// Where the dialog driver clicks for "cell <ctrl> <row> <column>" on a tree-list control: the row is an
// index into its shown rows, scrolled into view first. Only the control's messages are used, so the
// locator never calls into the plug-in that registered the class.
#include <cstdint>
#include <cstring>

#include "win/CommCtrl.h"
#include "win/DialogDriver.h"

namespace {

constexpr UINT kGetItemOfRow = 0x1151;  // item shown in a row
constexpr WPARAM kCellLabel = 0x81;     // TVM_GETITEMRECT: the cell of the column in bits 24-31, label start

struct RegisterTreeListLocator {
    RegisterTreeListLocator()
    {
        win::RegisterCellLocator(L"TreeList", [](HWND h, int row, int column, POINT* p) {
            if (row < 0 || column < 0)
                return false;
            LRESULT item = SendMessageW(h, kGetItemOfRow, 0, row);
            if (!item)
                return false;
            SendMessageW(h, TVM_ENSUREVISIBLE, (WPARAM)column, item);
            RECT r{};
            uint32_t handle = (uint32_t)item;
            std::memcpy(static_cast<void*>(&r), &handle, sizeof handle);
            if (!SendMessageW(h, TVM_GETITEMRECT, kCellLabel | ((WPARAM)column << 24), (LPARAM)&r))
                return false;
            *p = POINT{r.left + 6 < r.right ? r.left + 6 : (r.left + r.right) / 2, (r.top + r.bottom) / 2};
            return true;
        });
    }
} g_registerTreeListLocator;

}  // namespace
