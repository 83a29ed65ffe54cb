#pragma once
// What the templates of tool's dialogs share: the text heights offered, the two combo box styles and the
// template of a modal dialog by id, caption and size.
#include <string>
#include <vector>

#include "win/Resources.h"
#include "win/WinControls.h"

namespace tooltemplates {

inline const std::vector<std::wstring> kHeights = {L"1.0", L"2.0", L"2.5",  L"3.0",  L"3.5",
                                                   L"5.0", L"7.0", L"10.0", L"14.0", L"20.0"};
// The combo boxes: a fixed list, or a list with an edit field.
inline const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kEdit = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

// A dialog of the module in the default (modal) style by id, caption and size in dialog units.
inline win::DialogTemplate Dialog(UINT id, const wchar_t* caption, int cx, int cy)
{
    win::DialogTemplate t;
    t.id = id;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

}  // namespace tooltemplates
