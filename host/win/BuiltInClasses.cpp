// The built-in window classes of the model: registered on first use of any class.
#include "win/internal/Controls.h"
#include "win/internal/WindowTable.h"

namespace hostwin {

void RegisterBuiltInClasses()
{
    for (const BuiltInClass& c : BuiltInControlClasses()) {
        WNDCLASSEXW wc;
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc;
        wc.cbWndExtra = c.windowExtra;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = c.background;
        wc.lpszClassName = c.name;
        RegisterClassExW(&wc);
    }
}

}  // namespace hostwin
