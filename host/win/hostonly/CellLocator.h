#pragma once
// How the dialog driver finds a row and column of a list-like control, in the control's client
// coordinates, so that "cell" and "select" actions can click there. The host's tree and list views
// register theirs; a control a plug-in registers (the tree-list) registers its own beside its window
// class and withdraws it (an empty locator) before its module unloads. This is the one host-only
// header plug-in code may include outside its tests.
#include <functional>
#include <string>

#include "win/WinDef.h"

namespace win {

using CellLocator = std::function<bool(HWND control, int row, int column, POINT* clientPoint)>;
void RegisterCellLocator(const std::wstring& className, CellLocator locator);

}  // namespace win
