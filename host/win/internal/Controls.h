#pragma once
// The built-in control classes and what their procedures share.
#include <vector>

#include "win/WinGdi.h"

namespace win_internal {

struct BuiltInClass {
    LPCWSTR name;
    WNDPROC proc;
    UINT style;
    int windowExtra;
    HBRUSH background;
};

// Every built-in class: dialog, edit, static, button, combo box, list box and the common controls.
std::vector<BuiltInClass> BuiltInControlClasses();

}  // namespace win_internal
