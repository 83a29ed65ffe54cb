#pragma once
// What the templates of tool's dialogs share: the text heights offered, and the two combo box styles.
#include <string>
#include <vector>

#include "win/Resources.h"
#include "win/WinControls.h"

namespace tooltemplates {

inline const std::vector<std::wstring> kHeights = {L"1.0", L"2.0", L"2.5",  L"3.0",  L"3.5",
                                                   L"5.0", L"7.0", L"10.0", L"14.0", L"20.0"};
// The combo boxes: a fixed list, or a list with an edit field.
inline const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kEdit = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

}  // namespace tooltemplates
