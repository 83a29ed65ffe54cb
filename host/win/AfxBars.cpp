// Control bars, tool bars and frames: docking state and the layout along the edges.
#include <algorithm>

#include "win/Resources.h"
#include "win/afxext.h"

CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect r;
    GetWindowRect(&r);
    return r.Size();
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, 0, style, CRect(0, 0, 0, 0), id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect borders, UINT id)
{
    m_dwStyle = style & CBRS_ALL;
    m_rectBorders = borders;
    DWORD ws = (style & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | ctrlStyle;
    if (style & CBRS_TOOLTIPS) ws |= TBSTYLE_TOOLTIPS;
    return CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, ws, 0, 0, 100, 26, parent ? parent->m_hWnd : nullptr,
                          (HMENU)(UINT_PTR)id);
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const win::ToolBarTemplate* t = win::FindToolBar(id);
    if (!t) return FALSE;
    SetSizes(CSize(t->buttonWidth + 7, t->buttonHeight + 7), CSize(t->buttonWidth, t->buttonHeight));
    if (!SetButtons(t->ids.data(), (int)t->ids.size())) return FALSE;
    CBitmap bmp;
    if (bmp.LoadBitmap(id)) {
        m_images.DeleteImageList();
        m_images.Create(t->buttonWidth, t->buttonHeight, ILC_COLOR32 | ILC_MASK, 0, 4);
        // Tool bar bitmaps use light grey as their transparent colour.
        ImageList_AddMasked(m_images, (HBITMAP)bmp.m_hObject, RGB(192, 192, 192));
        GetToolBarCtrl().SetImageList(&m_images);
    }
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT id)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(id)) return FALSE;
    BITMAP bm;
    bmp.GetBitmap(&bm);
    LRESULT size = SendMessage(TB_GETBUTTONSIZE);
    int cx = std::max(1, (int)LOWORD(size) - 7);
    m_images.DeleteImageList();
    m_images.Create(cx, bm.bmHeight, ILC_COLOR32 | ILC_MASK, 0, 4);
    ImageList_AddMasked(m_images, (HBITMAP)bmp.m_hObject, RGB(192, 192, 192));
    GetToolBarCtrl().SetImageList(&m_images);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    while (GetToolBarCtrl().GetButtonCount() > 0) GetToolBarCtrl().DeleteButton(0);
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b;
        b.idCommand = ids ? (int)ids[i] : 0;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = b.idCommand == 0 ? TBSTYLE_SEP : TBSTYLE_BUTTON;
        b.iBitmap = b.idCommand == 0 ? 8 : image++;
        if (!GetToolBarCtrl().AddButtons(1, &b)) return FALSE;
    }
    return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    GetToolBarCtrl().SetBitmapSize(image);
    GetToolBarCtrl().SetButtonSize(button);
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON b;
    return GetToolBarCtrl().GetButton(index, &b) ? (UINT)b.idCommand : 0;
}

UINT CToolBar::GetButtonStyle(int index) const
{
    TBBUTTON b;
    return GetToolBarCtrl().GetButton(index, &b) ? (UINT)(b.fsStyle | (b.fsState << 16)) : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTON b;
    if (!GetToolBarCtrl().GetButton(index, &b)) return;
    b.fsStyle = (BYTE)(style & 0xFF);
    if (style >> 16) b.fsState = (BYTE)(style >> 16);
    GetToolBarCtrl().DeleteButton(index);
    GetToolBarCtrl().InsertButton(index, &b);
}

namespace {

// The command state of one tool-bar button.
class CToolCmdUI : public CCmdUI {
public:
    CToolBarCtrl* bar = nullptr;
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        bar->EnableButton((int)m_nID, on);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        bar->CheckButton((int)m_nID, check != 0);
    }
    void SetText(LPCTSTR) override {}
};

}  // namespace

void CToolBar::UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target) return;
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
        TBBUTTON b;
        if (!ctrl.GetButton(i, &b) || (b.fsStyle & TBSTYLE_SEP)) continue;
        CToolCmdUI ui;
        ui.bar = &ctrl;
        ui.m_nID = (UINT)b.idCommand;
        ui.m_nIndex = (UINT)i;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) { UpdateButtons(target, disableIfNoHandler); }

CSize CToolBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    int w = 0, h = 0;
    for (int i = 0; i < GetToolBarCtrl().GetButtonCount(); ++i) {
        CRect r;
        GetToolBarCtrl().GetItemRect(i, &r);
        w = horz ? w + r.Width() : std::max(w, r.Width());
        h = horz ? std::max(h, r.Height()) : h + r.Height();
    }
    w += m_rectBorders.left + m_rectBorders.right + 4;
    h += m_rectBorders.top + m_rectBorders.bottom + 4;
    if (stretch && GetParent()) {
        CRect pc;
        GetParent()->GetClientRect(&pc);
        if (horz)
            w = std::max(w, pc.Width());
        else
            h = std::max(h, pc.Height());
    }
    return CSize(w, h);
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags, LPRECT rectParam, LPCRECT rectClient,
                          BOOL stretch)
{
    CRect free;
    if (rectClient)
        free = *rectClient;
    else
        GetClientRect(&free);
    if (flags == reposExtra && rectParam) {
        free.left += rectParam->left;
        free.top += rectParam->top;
        free.right -= rectParam->right;
        free.bottom -= rectParam->bottom;
    }
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(c);
        auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(c));
        if (id < first || id > last || !bar || !(::GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE)) continue;
        DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
        bool horz = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
        CSize size = bar->CalcFixedLayout(stretch, horz);
        CRect at = free;
        if (align & CBRS_ALIGN_BOTTOM) {
            at.top = free.bottom - size.cy;
            free.bottom = at.top;
        } else if (align & CBRS_ALIGN_LEFT) {
            at.right = free.left + size.cx;
            free.left = at.right;
        } else if (align & CBRS_ALIGN_RIGHT) {
            at.left = free.right - size.cx;
            free.right = at.left;
        } else {
            at.bottom = free.top + size.cy;
            free.top = at.bottom;
        }
        if (flags != reposQuery) bar->MoveWindow(&at);
    }
    if (flags == reposQuery) {
        if (rectParam) *rectParam = free;
        return;
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, (int)leftOver))
        ::MoveWindow(pane, free.left, free.top, free.Width(), free.Height(), TRUE);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    if (!bar) return;
    if (dockBarId == 0) {
        DWORD allowed = bar->m_dwDockStyle & (m_dockSides ? m_dockSides : CBRS_ALIGN_ANY);
        dockBarId = (allowed & CBRS_ALIGN_TOP)     ? AFX_IDW_DOCKBAR_TOP
                    : (allowed & CBRS_ALIGN_LEFT)  ? AFX_IDW_DOCKBAR_LEFT
                    : (allowed & CBRS_ALIGN_RIGHT) ? AFX_IDW_DOCKBAR_RIGHT
                                                   : AFX_IDW_DOCKBAR_BOTTOM;
    }
    static const std::map<UINT, DWORD> sides = {{AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
                                                {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
                                                {AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
                                                {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM}};
    auto side = sides.find(dockBarId);
    if (side == sides.end()) {
        FloatControlBar(bar, rect ? CPoint(rect->left, rect->top) : CPoint(100, 100));
        return;
    }
    bar->m_pDockSite = this;
    bar->m_nDockBarID = dockBarId;
    bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | side->second;
    if (::GetParent(bar->m_hWnd) != m_hWnd) {
        ::SetWindowLongPtrW(bar->m_hWnd, GWL_STYLE, (bar->GetStyle() & ~WS_POPUP) | WS_CHILD);
        ::SetParent(bar->m_hWnd, m_hWnd);
    }
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
    if (rect) {
        CRect r(rect);
        bar->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD)
{
    if (!bar) return;
    bar->m_pDockSite = this;
    bar->m_nDockBarID = AFX_IDW_DOCKBAR_FLOAT;
    bar->m_dwStyle |= CBRS_FLOATING;
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
    // A floating bar is a pop-up owned by the frame, at the point in screen coordinates.
    CRect r;
    bar->GetWindowRect(&r);
    ::SetParent(bar->m_hWnd, nullptr);
    ::SetWindowLongPtrW(bar->m_hWnd, GWL_STYLE, (bar->GetStyle() & ~WS_CHILD) | WS_POPUP);
    ::SetWindowLongPtrW(bar->m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)m_hWnd);
    bar->SetWindowPos(nullptr, point.x, point.y, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
    if (!bar || !bar->m_hWnd) return;
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    for (CControlBar* b : m_listControlBars)
        if (b->m_hWnd && (UINT)b->GetDlgCtrlID() == id) return b;
    return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd) RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
}
