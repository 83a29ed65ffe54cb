#pragma once
// Pieces the parcel dialog templates share: the page and combo-box styles, a disabled control, a black
// frame, and the OK/Cancel pair centred under a dialog.
#include "win/Resources.h"

namespace parceltemplates {

const DWORD kPageStyle = WS_CHILD | DS_CONTROL;
const DWORD kDropDown = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
const DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

inline win::ControlTemplate Disabled(win::ControlTemplate c)
{
    c.style |= WS_DISABLED;
    return c;
}

inline win::ControlTemplate Frame(int id, int x, int y, int cx, int cy)
{
    return win::Control(id, L"Static", L"", SS_BLACKFRAME, x, y, cx, cy);
}

inline void AddOkCancel(win::DialogTemplate& t, int y)
{
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", t.cx / 2 - 56, y, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"取消", t.cx / 2 + 6, y, 50, 14));
}

}  // namespace parceltemplates
