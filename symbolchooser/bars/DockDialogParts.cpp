/*
 * These helpers prepare a dialog that hosts a frame window under a tool bar and answer the bar's
 * tips. They keep no state of their own and work directly on the windows passed in. Placing takes
 * the placeholder's current position, so children have to be shifted for the tool bar before the
 * frame is laid onto its placeholder.
 */
#include "symbolchooser/bars/DockDialogParts.h"

#include <cwchar>

bool CreateHostedFrame(CWnd& dialog, CFrameWnd& frame)
{
    LPCTSTR className =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                            static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), LoadIconW(nullptr, IDI_APPLICATION));
    if (!frame.CreateEx(0, className, nullptr, WS_CHILD, CRect(0, 0, 1, 1), &dialog, 0)) return false;
    frame.ShowWindow(SW_SHOW);
    frame.MoveWindow(0, 0, 300, 300);
    return true;
}

void MakeRoomForToolBar(CWnd& dialog, CToolBar& bar)
{
    const int height = bar.CalcFixedLayout(FALSE, TRUE).cy;
    bar.MoveWindow(0, 0, bar.CalcFixedLayout(TRUE, TRUE).cx, height);
    // GW_CHILD and GW_HWNDNEXT walk the direct children only, and their rectangles must become
    // client coordinates because MoveWindow places a child relative to its parent.
    for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == bar.m_hWnd) continue;
        CRect r;
        ::GetWindowRect(child, &r);
        dialog.ScreenToClient(&r);
        ::MoveWindow(child, r.left, r.top + height, r.Width(), r.Height(), FALSE);
    }
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + height, SWP_NOMOVE | SWP_NOZORDER);
}

void PlaceFrameOnPlaceholder(CWnd& dialog, UINT placeholderId, CFrameWnd* frame, CFrameWnd* child, const CRect& area,
                             BOOL repaint)
{
    CWnd* placeholder = dialog.GetDlgItem(static_cast<int>(placeholderId));
    if (!frame || !frame->GetSafeHwnd() || !placeholder) return;
    CRect mark;
    placeholder->GetWindowRect(&mark);
    dialog.ScreenToClient(&mark);
    // With mark.left 10 and area.right 200 the frame starts at 8 and is 194 wide, so it ends at
    // 202.
    frame->MoveWindow(mark.left - 2, mark.top, area.right + 2 - (mark.left - 2), area.bottom - mark.top, repaint);
    frame->RecalcLayout();
    if (child) child->RecalcLayout();
}

BOOL AnswerToolTip(NMHDR* header, CString text, bool wholeWithoutBreak, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    if (header->idFrom == 0) return FALSE;
    const int lineBreak = text.Find(_T('\n'));
    if (lineBreak >= 0)
        text = text.Mid(lineBreak + 1);
    else if (!wholeWithoutBreak)
        text.Empty();
    // The text is cut at 79 characters, and the last element is set to zero because wcsncpy adds
    // no terminator when it fills its count.
    wcsncpy(info->szText, text.GetString(), 79);
    info->szText[79] = 0;
    info->lpszText = info->szText;
    *result = 0;
    if (HWND tip = header->hwndFrom)
        ::SetWindowPos(tip, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}
