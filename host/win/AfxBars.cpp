// Control bars, tool bars and frames: docking state and the layout along the edges.
#include <algorithm>

#include "win/Resources.h"
#include "win/afxext.h"

// Sizes control bars and tool bars and lays them out along the edges of a window. RepositionBars
// walks the child windows, asks each visible docked bar for its size through CalcFixedLayout, cuts
// that strip from the free rectangle and gives what remains to the leftover pane. Tool bars
// compute their size from their buttons, so buttons and sizes have to be loaded before a layout
// gives a useful result. Button states are refreshed separately, by routing each command through a
// small CCmdUI adapter.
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
    // The two CCS flags stop the common control from placing and sizing itself against its parent,
    // which would work against RepositionBars.
    DWORD ws = (style & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE | ctrlStyle;
    if (style & CBRS_TOOLTIPS) ws |= TBSTYLE_TOOLTIPS;
    return CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, ws, 0, 0, 100, 26, parent ? parent->m_hWnd : nullptr,
                          (HMENU)(UINT_PTR)id);
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const win::ToolBarTemplate* t = win::FindToolBar(id);
    if (!t) return FALSE;
    // A button is 7 pixels larger than its picture each way, so 16 x 15 pictures get 23 x 22
    // buttons. LoadBitmap subtracts the same 7.
    SetSizes(CSize(t->buttonWidth + 7, t->buttonHeight + 7), CSize(t->buttonWidth, t->buttonHeight));
    if (!SetButtons(t->ids.data(), (int)t->ids.size())) return FALSE;
    CBitmap bmp;
    // A missing bitmap isn't a failure: the buttons are already in place and simply have no
    // pictures.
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
    // Recovers the picture width from the button width, 23 giving 16, so the sizes must be set
    // before this call. The minimum of 1 keeps the image list valid for very small buttons.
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
    // Counts pictures for real buttons only. The ids {100, 0, 101} give picture 0, a separator and
    // picture 1, so the bitmap needs no gap for separators.
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b;
        b.idCommand = ids ? (int)ids[i] : 0;
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = b.idCommand == 0 ? TBSTYLE_SEP : TBSTYLE_BUTTON;
        // For a separator the control takes iBitmap as its width in pixels, here 8.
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
    // Packs the style in the low word and the state in the high word: a check button (2) that is
    // enabled (4) reads as 0x00040002. SetButtonStyle takes the same form.
    return GetToolBarCtrl().GetButton(index, &b) ? (UINT)(b.fsStyle | (b.fsState << 16)) : 0;
}

void CToolBar::SetButtonStyle(int index, UINT style)
{
    TBBUTTON b;
    if (!GetToolBarCtrl().GetButton(index, &b)) return;
    b.fsStyle = (BYTE)(style & 0xFF);
    // A high word of 0 keeps the present state, so callers that pass a plain style don't disable
    // the button.
    if (style >> 16) b.fsState = (BYTE)(style >> 16);
    // The button is replaced at the same index with its command and picture unchanged, so the
    // other buttons keep their positions.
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
        // The button is addressed by command id, not by index, as the control's messages expect.
        bar->EnableButton((int)m_nID, on);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        bar->CheckButton((int)m_nID, check != 0);
    }
    // Deliberately empty: handlers shared with menus may set a text, which mustn't alter the
    // button.
    void SetText(LPCTSTR) override {}
};

}  // namespace

void CToolBar::UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target) return;
    CToolBarCtrl& ctrl = GetToolBarCtrl();
    for (int i = 0; i < ctrl.GetButtonCount(); ++i) {
        TBBUTTON b;
        // Separators carry command 0 and have no handler, so they are passed over.
        if (!ctrl.GetButton(i, &b) || (b.fsStyle & TBSTYLE_SEP)) continue;
        CToolCmdUI ui;
        ui.bar = &ctrl;
        ui.m_nID = (UINT)b.idCommand;
        ui.m_nIndex = (UINT)i;
        // DoUpdate asks the target's handler, which answers through Enable and SetCheck above; the
        // flag decides whether a command without a handler is disabled.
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
        // Along the bar the sizes add up, across it the largest counts. Three 23 x 22 buttons with
        // no borders give 73 x 26 in a row and 27 x 70 in a column, each including the 4 added
        // below.
        w = horz ? w + r.Width() : std::max(w, r.Width());
        h = horz ? std::max(h, r.Height()) : h + r.Height();
    }
    w += m_rectBorders.left + m_rectBorders.right + 4;
    h += m_rectBorders.top + m_rectBorders.bottom + 4;
    // Stretching only ever enlarges the bar along its length, up to the parent's client area.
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
    // Here rectParam holds four margins to keep free, not a rectangle.
    if (flags == reposExtra && rectParam) {
        free.left += rectParam->left;
        free.top += rectParam->top;
        free.right -= rectParam->right;
        free.bottom -= rectParam->bottom;
    }
    // Child order decides who gets the corners, since each bar sees only what the earlier ones
    // left. In 800 x 600, a top bar of height 26 followed by a left bar of width 100 leaves (100,
    // 26) to (800, 600).
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(c);
        auto* bar = dynamic_cast<CControlBar*>(FromHandlePermanent(c));
        // FromHandlePermanent finds only windows with a lasting C++ object, so foreign children
        // fail the cast. The style bit is tested because IsWindowVisible would also be false under
        // a hidden parent.
        if (id < first || id > last || !bar || !(::GetWindowLongPtrW(c, GWL_STYLE) & WS_VISIBLE)) continue;
        // A bar with no side (one not docked yet) takes no part, so it keeps its own size.
        const DWORD align = bar->m_dwStyle & CBRS_ALIGN_ANY;
        if (align == 0) continue;
        const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
        CSize size;
        if (auto* dock = dynamic_cast<CDockBar*>(bar)) {
            // A dock bar lays its rows out in the room left at its turn, moving nothing on a query.
            const BOOL query = dock->m_bLayoutQuery;
            const CRect layout = dock->m_rectLayout;
            dock->m_bLayoutQuery = flags == reposQuery;
            dock->m_rectLayout = free;
            size = dock->CalcFixedLayout(stretch, horz);
            // Both fields are put back so that the temporary query mode and rectangle don't leak
            // into later calls on the dock bar.
            dock->m_bLayoutQuery = query;
            dock->m_rectLayout = layout;
        } else {
            size = bar->CalcFixedLayout(stretch, horz);
        }
        // Starts as the whole free area; only one edge is then moved, so the bar fills the other
        // direction completely.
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
    // A query returns the remaining area through rectParam and leaves the pane alone.
    if (flags == reposQuery) {
        if (rectParam) *rectParam = free;
        return;
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, (int)leftOver))
        ::MoveWindow(pane, free.left, free.top, free.Width(), free.Height(), TRUE);
}
