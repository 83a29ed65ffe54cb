#include "LibraryBars.h"

#include "drawinglib/ui/DialogIds.h"

namespace drawinglib {

BEGIN_MESSAGE_MAP(CLibraryBar, CVOSizingControlBar)
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CLibraryBar::CLibraryBar() { SetSizingStyle(m_dwSCBStyle | SCBS_SIZECHILD); }

BOOL CLibraryBar::CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style)
{
    m_notifyTarget = parent ? parent->GetSafeHwnd() : nullptr;
    return CVOSizingControlBar::CreateBar(windowName, parent, id, style);
}

BOOL CLibraryBar::CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL hasGripper, UINT id, DWORD style)
{
    m_notifyTarget = parent ? parent->GetSafeHwnd() : nullptr;
    return CVOSizingControlBar::CreateBar(windowName, parent, defaultSize, hasGripper, id, style);
}

BOOL CLibraryBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The frame the bar was made for handles what its child reports (the tree's selection, the list's).
    if (m_notifyTarget) ::SendMessageW(m_notifyTarget, WM_NOTIFY, wParam, lParam);
    *result = 0;
    return TRUE;
}

void CLibraryBar::OnSize(UINT type, int cx, int cy)
{
    CVOSizingControlBar::OnSize(type, cx, cy);
    CWnd& child = Child();
    if (!child.GetSafeHwnd()) return;
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    child.MoveWindow(-1, -1, window.right + ChildWidthExtra(), window.bottom + 1);
}

void CLibraryBar::OnLButtonDblClk(UINT, CPoint) { Default(); }

BEGIN_MESSAGE_MAP(CVOCoolBar1, CLibraryBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CVOCoolBar1::OnCreate(LPCREATESTRUCT cs)
{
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
    m_description.EnableWindow(FALSE);
    return 0;
}

}  // namespace drawinglib
