#include "ChooserBars.h"

#include "symbolchooser/core/SymbolchooserModule.h"
#include "symbolchooser/library/ResourceScope.h"
#include "symbolchooser/ui/DialogIds.h"

namespace symbolchooser {

BEGIN_MESSAGE_MAP(CChooserBar, CVOSizingControlBar)
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_NCHITTEST, OnNcHitTestMsg)
ON_MESSAGE(WM_NCLBUTTONUP, OnNcLButtonUpMsg)
END_MESSAGE_MAP()

CChooserBar::CChooserBar() { m_closeButton.m_size = CSize(18, 15); }

void CChooserBar::CalcClientArea(CRect& rect, UINT dockBarId)
{
    const CRect proposed = rect;
    CVOSizingControlBar::CalcClientArea(rect, dockBarId);
    if (!ShowsGripper()) return;
    const CRect client = rect;
    rect.top += m_nGripperSize;
    m_closeButton.m_ptOrg = CPoint(client.right - 20 - proposed.left, rect.top - 16 - proposed.top);
    m_caption.m_rect = CRect(5, 4, client.right - client.left + 5, 23);
}

void CChooserBar::PaintGripper(CDC* dc, const CRect&)
{
    if (!ShowsGripper()) return;
    m_caption.Paint(dc);
    m_closeButton.Paint(dc);
}

UINT CChooserBar::HitTest(CPoint screenPoint) const
{
    const UINT hit = EdgeHitTest(screenPoint);
    if (hit != HTCLIENT) return hit;
    CRect window;
    GetWindowRect(&window);
    CRect button = m_closeButton.GetRect();
    button.OffsetRect(window.TopLeft());
    return button.PtInRect(screenPoint) ? HTCLOSE : HTCLIENT;
}

LRESULT CChooserBar::OnNcHitTestMsg(WPARAM, LPARAM point) { return HitTest(CPoint(point)); }

LRESULT CChooserBar::OnNcLButtonUpMsg(WPARAM hit, LPARAM)
{
    if (hit == HTCLOSE && m_pDockSite) m_pDockSite->ShowControlBar(this, FALSE, FALSE);
    return Default();
}

void CChooserBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    if (!ShowsGripper()) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    const bool over = HitTest(cursor) == HTCLOSE;
    const bool down = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;
    const int pushed = over && down ? 1 : 0;
    const int hot = over && !down ? 1 : 0;
    HWND focus = ::GetFocus();
    const int childFocus = focus && ::IsChild(m_hWnd, focus) ? 1 : 0;
    if (pushed == m_closeButton.m_bPushed && hot == m_closeButton.m_bHot && childFocus == m_bChildHasFocus) return;
    m_closeButton.m_bPushed = pushed;
    m_closeButton.m_bHot = hot;
    m_bChildHasFocus = childFocus;
    SendMessage(WM_NCPAINT);
}

int CChooserBar::CreateChild(LPCREATESTRUCT cs)
{
    if (CVOSizingControlBar::OnCreate(cs) == -1) return -1;
    {
        ResourceScope resources(ModuleInstance());
        if (!MakeChild()) return -1;
    }
    Child().ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    GetWindowText(m_caption.m_text);
    return 0;
}

void CChooserBar::OnSize(UINT type, int cx, int cy)
{
    CVOSizingControlBar::OnSize(type, cx, cy);
    CWnd& child = Child();
    if (!child.GetSafeHwnd()) return;
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    child.MoveWindow(-1, -1, window.right + ChildWidthExtra(), window.bottom + 1);
}

void CChooserBar::OnLButtonDblClk(UINT, CPoint) { Default(); }

BEGIN_MESSAGE_MAP(CVOCoolBar1, CChooserBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CVOCoolBar1::MakeChild()
{
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_LINESATROOT, CRect(0, 0, 25, 25), this,
                       IDC_LIBRARY_TREE))
        return FALSE;
    m_tree.ShowWindow(SW_SHOW);
    m_tree.SendMessage(TVM_SETINDENT, 18);
    m_tree.SendMessage(TVM_SETITEMHEIGHT, 18);
    m_tree.LoadBackgroundBitmap(_T("SHVO1.bmp"));
    return TRUE;
}

BEGIN_MESSAGE_MAP(CVOCoolBar2, CChooserBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CVOCoolBar2::MakeChild()
{
    if (!m_preview.Create(_T("预览DWG"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 25, 25), this, IDC_LIBRARY_PREVIEW))
        return FALSE;
    m_preview.InitGraphics(ModuleInstance(), 1);
    m_preview.ShowWindow(m_nShowCmd);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CVOCoolBar3, CChooserBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CVOCoolBar3::MakeChild()
{
    if (!m_description.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CRect(0, 0, 25, 25),
                              this, IDC_LIBRARY_DESCRIPTION))
        return FALSE;
    m_description.EnableWindow(FALSE);
    return TRUE;
}

}  // namespace symbolchooser
