#pragma once
// The built-in control classes and what their procedures share.
#include <vector>

#include "win/WinGdi.h"

namespace hostwin {

struct BuiltInClass {
    LPCWSTR name;
    WNDPROC proc;
    UINT style;
    int windowExtra;
    HBRUSH background;
};

// Every built-in class: dialog, edit, static, button, combo box, list box and the common controls.
std::vector<BuiltInClass> BuiltInControlClasses();

}  // namespace hostwin
