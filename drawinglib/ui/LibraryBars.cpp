/*
 * Gives the three sizing bars a common gripper, close button and notification route, and creates
 * the one child control of each. CreateBar stores the window to notify and then creates the bar,
 * whose OnCreate makes the child. CalcClientArea reserves the gripper strip and places the close
 * button, and PaintGripper draws from those positions, so the layout has to run before the
 * painting.
 */
#include "drawinglib/ui/LibraryBars.h"

#include "drawinglib/ui/DialogIds.h"

namespace drawinglib {

BEGIN_MESSAGE_MAP(CLibraryBar, CLibraryBarBase)
ON_MESSAGE(WM_SETTEXT, OnSetTextMsg)
END_MESSAGE_MAP()

CLibraryBar::CLibraryBar()
{
    SetSizingStyle(m_dwSCBStyle | SCBS_SIZECHILD);
    m_closeButton.m_glyphTenths = 60;
    m_closeButton.m_glyphOffset = CPoint(3, 3);
}

void CLibraryBar::CalcClientArea(CRect& rect, UINT dockBarId)
{
    // The button's origin is measured from the corner of the rectangle passed in, so that corner
    // is kept before the base class shrinks it. With a corner at 100, 100 and a base client area
    // of 105, 105 to 245, 300, a gripper on top moves rect.top to 117 and puts the button at 133,
    // 3.
    const CRect proposed = rect;
    CLibraryBarBase::CalcClientArea(rect, dockBarId);
    if (!ShowsGripper()) return;
    const CRect client = rect;
    if (GripperAtLeft()) {
        rect.left += m_nGripperSize;
        m_closeButton.m_ptOrg = CPoint(rect.left - 14 - proposed.left, client.top - proposed.top);
    } else {
        rect.top += m_nGripperSize;
        m_closeButton.m_ptOrg = CPoint(client.right - 12 - proposed.left, rect.top - 14 - proposed.top);
    }
}

void CLibraryBar::PaintGripper(CDC* dc, const CRect& clientRect)
{
    // The lines are placed from both clientRect and the button's origin, so the two must be
    // measured from the same corner. They stop 3 pixels before the button, or start 16 below its
    // origin when the gripper is at the left.
    if (!ShowsGripper()) return;
    CRect rect = clientRect;
    rect.DeflateRect(1, 1);
    CRect line = rect;
    CPoint across;
    if (GripperAtLeft()) {
        line.left = rect.left - 12;
        line.right = line.left + 3;
        line.top = m_closeButton.m_ptOrg.y + 16;
        across = CPoint(3, 0);
    } else {
        line.top = rect.top - 12;
        line.bottom = line.top + 3;
        line.right = m_closeButton.m_ptOrg.x - 3;
        across = CPoint(0, 3);
    }
    // Two raised lines side by side.
    dc->Draw3dRect(line, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    line.OffsetRect(across);
    dc->Draw3dRect(line, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    m_closeButton.Paint(dc);
}

LRESULT CLibraryBar::OnSetTextMsg(WPARAM, LPARAM)
{
    // The default handling stores the new text first, so the non-client repaint that follows can
    // already show it.
    const LRESULT result = Default();
    SendMessage(WM_NCPAINT);
    return result;
}

BOOL CLibraryBar::CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style)
{
    // Set before the window is created, because the child is made during that creation and may
    // send notifications at once.
    m_notifyTarget = parent ? parent->GetSafeHwnd() : nullptr;
    return CLibraryBarBase::CreateBar(windowName, parent, id, style);
}

BOOL CLibraryBar::CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL hasGripper, UINT id, DWORD style)
{
    m_notifyTarget = parent ? parent->GetSafeHwnd() : nullptr;
    return CLibraryBarBase::CreateBar(windowName, parent, defaultSize, hasGripper, id, style);
}

// The child receives 0 whatever the target returned, and the base class's own dispatch is not run.
BOOL CLibraryBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The frame the bar was made for handles what its child reports (the tree's selection, the list's).
    if (m_notifyTarget) ::SendMessageW(m_notifyTarget, WM_NOTIFY, wParam, lParam);
    *result = 0;
    return TRUE;
}

BEGIN_MESSAGE_MAP(CVOCoolBar1, CLibraryBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CVOCoolBar1::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from WM_CREATE destroys the window, so a bar without its child does not come
    // into being.
    if (CVOSizingControlBar::OnCreate(cs) == -1) return -1;
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 25, 25), this, IDC_LIBRARY_TREE)) return -1;
    m_tree.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_tree.ShowWindow(SW_SHOW);
    m_tree.SendMessage(TVM_SETINDENT, 18);
    m_tree.SendMessage(TVM_SETITEMHEIGHT, 18);
    return 0;
}

BEGIN_MESSAGE_MAP(CVOCoolBar2, CLibraryBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CVOCoolBar2::OnCreate(LPCREATESTRUCT cs)
{
    if (CVOSizingControlBar::OnCreate(cs) == -1) return -1;
    if (!m_preview.Create(_T("预览DWG"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 25, 25), this, IDC_PREVIEW)) return -1;
    m_preview.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_preview.ShowWindow(SW_SHOW);
    return 0;
}

BEGIN_MESSAGE_MAP(CVOCoolBar3, CLibraryBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CVOCoolBar3::OnCreate(LPCREATESTRUCT cs)
{
    if (CVOSizingControlBar::OnCreate(cs) == -1) return -1;
    if (!m_description.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 25, 25),
                              this, IDC_DESCRIPTION))
        return -1;
    m_description.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    // A disabled edit control takes no focus, mouse or keyboard input, but its text can still be
    // set from code.
    m_description.EnableWindow(FALSE);
    return 0;
}

}  // namespace drawinglib
