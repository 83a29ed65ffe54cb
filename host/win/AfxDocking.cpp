// Docking: the dock bars of a frame with their rows of bars, mini frames for floating bars, delayed show and
// layout, and the docking context that drags a bar between sides and resizes a floating one.
#include <algorithm>

#include "win/afxext.h"

namespace {

// Both halves of style travel together, so code that means only the side masks it with
// CBRS_ALIGN_ANY first.
struct Side {
    UINT id;
    DWORD style;  // alignment and the border facing the view
};

// The order the frame lays them out in: top and bottom span the whole width, left and right stand between.
const Side kSides[] = {{AFX_IDW_DOCKBAR_TOP, CBRS_TOP},
                       {AFX_IDW_DOCKBAR_BOTTOM, CBRS_BOTTOM},
                       {AFX_IDW_DOCKBAR_LEFT, CBRS_LEFT},
                       {AFX_IDW_DOCKBAR_RIGHT, CBRS_RIGHT}};

// Neighbouring bars of a docked row overlap by this much, and a row starts this far outside its dock bar.
constexpr int kBorder2 = 2;

// Looks at the direct parent only, and gives null for a null window or a parent without a
// permanent CFrameWnd object.
CFrameWnd* FrameOf(const CWnd* window)
{
    return window ? dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(window->m_hWnd))) : nullptr;
}

// Windows maps nothing in the lowest 64K of the address space, so a nonzero entry below 0x10000
// cannot be a pointer to a bar.
bool IsPlaceHolder(void* entry) { return entry && reinterpret_cast<UINT_PTR>(entry) < 0x10000; }

// Feeds the mouse input captured by the hidden tracker window to the docking context. The context
// pointer is null for messages sent while the window is being created, because Track stores it
// afterwards. Outside a drag everything goes to DefWindowProcW.
LRESULT CALLBACK TrackerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = reinterpret_cast<CDockContext*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (context && context->m_bDragging) switch (message) {
            case WM_MOUSEMOVE: {
                // Captured mouse positions arrive in the tracker's client coordinates and can be
                // negative, hence the signed GET_X_LPARAM. The context works in screen coordinates
                // throughout.
                POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ClientToScreen(hwnd, &p);
                context->Move(CPoint(p));
                return 0;
            }
            case WM_LBUTTONUP: context->EndDrag(); return 0;
            case WM_RBUTTONDOWN: context->CancelLoop(); return 0;
            case WM_CAPTURECHANGED:
                // Another window taking the capture ends the drag as a cancel. EndDrag and
                // CancelLoop clear m_bDragging before they release the capture, so their own
                // release does not come through here.
                if (reinterpret_cast<HWND>(lParam) != hwnd) context->CancelLoop();
                return 0;
            default: break;
        }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR TrackerClass()
{
    // The static initializer registers the class on the first call, and later calls just return
    // the name.
    static const bool registered = [] {
        WNDCLASSW c{};
        c.lpfnWndProc = TrackerProc;
        c.lpszClassName = L"AfxDockTracker";
        return ::RegisterClassW(&c) != 0;
    }();
    (void)registered;
    return L"AfxDockTracker";
}

}  // namespace

// The search starts at the parent, so a frame asking for its parent frame does not get itself.
// Windows without a permanent object are stepped over.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h))
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(h))) return frame;
    return nullptr;
}

// ---- control bars -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CControlBar::~CControlBar()
{
    // The dock bar and the frame's list hold plain pointers to this bar, so they must drop them
    // before the object goes. After OnDestroy has run this finds nothing left to do.
    LeaveDockBar();
    if (m_hWnd) DestroyWindow();
    delete m_pDockContext;
}

void CControlBar::OnDestroy()
{
    LeaveDockBar();
    CWnd::OnDestroy();
}

// Takes the bar out of its dock bar's rows and the frame's list. m_pDockSite stays set, and
// calling it twice does no harm.
void CControlBar::LeaveDockBar()
{
    if (m_pDockBar) {
        auto& bars = m_pDockBar->m_arrBars;
        const int at = m_pDockBar->FindBar(this);
        if (at >= 0) {
            bars.erase(bars.begin() + at);
            // Null entries separate rows, so a row that lost its last bar leaves two in a row.
            // From {null, A, null} the erase gives {null, null}, and dropping the second restores
            // {null}. In {null, A, B, null} B still stands between them and nothing more goes.
            if (at > 0 && at < (int)bars.size() && !bars[at - 1] && !bars[at]) bars.erase(bars.begin() + at);
        }
        m_pDockBar = nullptr;
    }
    if (m_pDockSite) {
        auto& list = m_pDockSite->m_listControlBars;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void CControlBar::EnableDocking(DWORD style)
{
    // Only the sides are kept from style. With no side given the bar still gets its context and
    // can be dragged, but EndDrag then finds no side for it and floats it.
    m_dwDockStyle = style & CBRS_ALIGN_ANY;
    if (!m_pDockContext) m_pDockContext = new CDockContext(this);
}

BOOL CControlBar::IsVisible() const
{
    // Answers for the state after the pending show or hide, so a layout already gives room to a
    // bar about to appear and none to one about to go.
    if (m_nStateFlags & delayHide) return FALSE;
    // The bar's own style: a bar in a frame not shown yet counts as shown.
    return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE) != 0;
}

void CControlBar::DelayShow(BOOL show)
{
    // The latest request replaces an earlier one. A flag is set only if it would change the
    // window: hiding a visible bar and then showing it again before the layout leaves both flags
    // clear.
    m_nStateFlags &= ~(delayHide | delayShow);
    const bool visible = (GetStyle() & WS_VISIBLE) != 0;
    if (show && !visible) m_nStateFlags |= delayShow;
    if (!show && visible) m_nStateFlags |= delayHide;
}

void CControlBar::RecalcDelayShow()
{
    // The flags are cleared before SetWindowPos, so code run by the messages it sends sees no
    // request still pending.
    const UINT flags = m_nStateFlags;
    m_nStateFlags &= ~(delayHide | delayShow);
    if (flags & (delayHide | delayShow))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                         ((flags & delayShow) ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- dock bars ----------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BOOL CDockBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The CBRS bits are kept in m_dwStyle and taken out of the style given to Windows, which would
    // read them as window style bits. The window starts empty and gets its size from the layout.
    m_dwStyle = style & CBRS_ALL;
    LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    return CreateEx(0, className, nullptr, (style & ~CBRS_ALL) | WS_CHILD, CRect(0, 0, 0, 0), parent, id);
}

// Gives null for an index out of range, for the null that ends a row and for a placeholder, so
// callers that must tell these apart look at m_arrBars as well.
CControlBar* CDockBar::GetDockedControlBar(int index) const
{
    if (index < 0 || index >= (int)m_arrBars.size()) return nullptr;
    void* entry = m_arrBars[(size_t)index];
    return entry && !IsPlaceHolder(entry) ? static_cast<CControlBar*>(entry) : nullptr;
}

int CDockBar::FindBar(CControlBar* bar) const
{
    for (int i = 0; i < (int)m_arrBars.size(); ++i)
        if (m_arrBars[(size_t)i] == bar) return i;
    return -1;
}

int CDockBar::GetDockedCount() const
{
    int n = 0;
    for (int i = 0; i < (int)m_arrBars.size(); ++i) n += GetDockedControlBar(i) ? 1 : 0;
    return n;
}

// Counts by IsVisible, so pending shows and hides are already included when a mini frame is to be
// shown or hidden.
int CDockBar::GetDockedVisibleCount() const
{
    int n = 0;
    for (int i = 0; i < (int)m_arrBars.size(); ++i)
        if (CControlBar* bar = GetDockedControlBar(i)) n += bar->IsVisible() ? 1 : 0;
    return n;
}

// Finds the row and the place in it for a bar dropped at rect, in this dock bar's client
// coordinates, and returns its index. Take {null, A, null} with A 26 high: the row ends at -2 + 24
// = 22, so a middle at y 10 joins A's row, while one at y 30 gives {null, A, null, bar, null}.
int CDockBar::Insert(CControlBar* inserted, CRect rect, CPoint middle)
{
    const bool horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    int insertAfter = 0, width = 0, total = 0;
    for (int pos = 0; pos < (int)m_arrBars.size(); ++pos) {
        CControlBar* bar = GetDockedControlBar(pos);
        if (bar && bar->IsVisible()) {
            CRect r;
            bar->GetWindowRect(&r);
            ScreenToClient(&r);
            width = std::max(width, horz ? r.Height() : r.Width() - 1);
            // Among the visible bars of the row, the new one goes after the last that starts
            // before it.
            if (horz ? rect.left > r.left : rect.top > r.top) insertAfter = pos;
        } else if (!bar && !IsPlaceHolder(m_arrBars[(size_t)pos])) {
            // The end of a row: the rectangle's middle falls in it.
            total += width - kBorder2;
            width = 0;
            if ((horz ? middle.y : middle.x) < total) {
                // At the leading null total is -2, so a middle above that asks for a new row
                // before all others. The extra null inserted first becomes the end of that row:
                // {null, bar, null, A, null}.
                if (pos == 0) m_arrBars.insert(m_arrBars.begin() + insertAfter + 1, nullptr);
                m_arrBars.insert(m_arrBars.begin() + insertAfter + 1, inserted);
                return insertAfter + 1;
            }
            // The next row begins after this null, so a bar dropped before all of that row's bars
            // lands right behind it.
            insertAfter = pos;
        }
    }
    // Below every row: a row of its own.
    m_arrBars.insert(m_arrBars.begin() + insertAfter + 1, nullptr);
    m_arrBars.insert(m_arrBars.begin() + insertAfter + 1, inserted);
    return insertAfter + 1;
}

// Moves a bar into this dock bar, from another one or within its own rows. rect is in screen
// coordinates; without it, or when floating, the bar gets a new last row. The caller runs the
// layout afterwards, since the place given here is provisional.
void CDockBar::DockControlBar(CControlBar* bar, LPCRECT rect)
{
    if (!bar) return;
    if (bar->m_pDockBar == this && !rect) return;
    // The bar takes over the dock bar's alignment, which decides its orientation, and the floating
    // flag follows the kind of dock bar it enters.
    DWORD style = bar->GetBarStyle() & ~CBRS_ALIGN_ANY;
    style |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    style = m_bFloating ? style | CBRS_FLOATING : style & ~CBRS_FLOATING;
    bar->SetBarStyle(style);
    // Hidden while it changes parent, so it does not show at its old place.
    const bool show = bar->m_pDockBar != this && bar->IsWindowVisible();
    if (show)
        bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    int at = -1;
    CRect place(0, 0, 0, 0);
    // The new entry goes in before the old one comes out, so for a while a bar moved within this
    // dock bar stands in the list twice. The index at tells the two apart.
    if (rect && !m_bFloating) {
        place = *rect;
        ScreenToClient(&place);
        at = Insert(bar, place, place.CenterPoint());
    } else {
        m_arrBars.push_back(bar);
        m_arrBars.push_back(nullptr);
        at = (int)m_arrBars.size() - 2;
    }
    // Out of the list it was in (this one included, but for the new entry).
    if (CDockBar* from = bar->m_pDockBar) {
        auto& list = from->m_arrBars;
        for (int i = 0; i < (int)list.size(); ++i) {
            // Dragging A past B in {null, A, B, null} inserts at 3 and gives {null, A, B, A,
            // null}. The entry at 1 is erased and at drops to 2, leaving {null, B, A, null}.
            if (list[(size_t)i] != bar || (from == this && i == at)) continue;
            list.erase(list.begin() + i);
            if (from == this && i < at) --at;
            if (i > 0 && i < (int)list.size() && !list[(size_t)i - 1] && !list[(size_t)i]) {
                list.erase(list.begin() + i);
                if (from == this && i < at) --at;
            }
            break;
        }
        // The mini frame left behind is hidden and not destroyed, because one of its own handlers
        // may be running. FloatControlBar clears out the empty ones later.
        if (from != this && from->m_bFloating && from->GetDockedVisibleCount() == 0)
            if (CWnd* mini = from->GetParent()) mini->ShowWindow(SW_HIDE);
    }
    // SetParent does not touch the window style, so a popup must be made a child before it gets
    // its new parent.
    if (::GetParent(bar->m_hWnd) != m_hWnd) {
        ::SetWindowLongPtrW(bar->m_hWnd, GWL_STYLE, (bar->GetStyle() & ~WS_POPUP) | WS_CHILD);
        ::SetParent(bar->m_hWnd, m_hWnd);
    }
    // CalcFixedLayout reads this position back and keeps the bar that far along its row. Without a
    // rect the bar goes to the row's starting corner, which leaves the layout free to put it
    // directly at the start.
    if (rect && !m_bFloating)
        bar->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    else
        bar->SetWindowPos(nullptr, -kBorder2, -kBorder2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Set only now, because the steps above still need the old dock bar to clean up its list and
    // to decide whether the bar must be hidden during the move.
    bar->m_pDockBar = this;
    bar->m_nDockBarID = (UINT)GetDlgCtrlID();
    if (show)
        bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Floating leaves the remembered side alone, so ToggleDocking can bring the bar back to it.
    if (bar->m_pDockContext && !m_bFloating) bar->m_pDockContext->m_uMRUDockID = (UINT)GetDlgCtrlID();
}

// Undocks the bar without touching its window or the frame's list of bars, which still knows it.
// Returns FALSE if the bar is not in this dock bar.
BOOL CDockBar::RemoveControlBar(CControlBar* bar)
{
    const int at = FindBar(bar);
    if (at < 0) return FALSE;
    m_arrBars.erase(m_arrBars.begin() + at);
    if (at > 0 && at < (int)m_arrBars.size() && !m_arrBars[(size_t)at - 1] && !m_arrBars[(size_t)at])
        m_arrBars.erase(m_arrBars.begin() + at);
    bar->m_pDockBar = nullptr;
    // An emptied mini frame hides at once, while a docked side asks its frame for a later layout
    // to close the gap.
    if (m_bFloating && GetDockedVisibleCount() == 0) {
        if (CWnd* mini = GetParent()) mini->ShowWindow(SW_HIDE);
    } else if (CFrameWnd* frame = FrameOf(this)) {
        frame->DelayRecalcLayout();
    }
    return TRUE;
}

// Walks the entries, lays the bars end to end in rows and returns the size the dock bar needs.
// With horz the rows run left to right and stack downwards, otherwise the two directions swap.
// While m_bLayoutQuery is set no window is moved, shown or hidden.
CSize CDockBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    // Stretching starts the length at 32767, and since fixed only grows through max, the rows
    // cannot shorten it.
    CSize fixed(stretch && horz ? 32767 : 0, stretch && !horz ? 32767 : 0);
    CSize maxSize = m_rectLayout.Size();
    // Without a layout rectangle the parent's client area limits how long a row may get.
    if (m_rectLayout.IsRectEmpty()) {
        CRect client(0, 0, 0, 0);
        if (CWnd* frame = GetParent()) frame->GetClientRect(&client);
        maxSize = client.Size();
    }
    // A floating dock bar holds its bar at its origin, without the docked rows' overlaps.
    const int border = m_bFloating ? 0 : kBorder2;
    // Take a bar of 100 by 26 in a top row: it starts at (-2, -2), the next one at 96, two pixels
    // before its end at 98. The row's end brings pt.y to 22, and the border adds 2 for a height of
    // 24.
    CPoint pt(-border, -border);
    int width = 0;
    bool wrapped = false;
    for (int pos = 0; pos < (int)m_arrBars.size(); ++pos) {
        CControlBar* bar = GetDockedControlBar(pos);
        void* entry = m_arrBars[(size_t)pos];
        if (bar && bar->IsVisible()) {
            const DWORD mode = m_bFloating ? (LM_HORZ | LM_MRUWIDTH) : horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK;
            const CSize size = bar->CalcDynamicLayout(-1, mode);
            CRect rect(pt, size);
            CRect now;
            bar->GetWindowRect(&now);
            ScreenToClient(&now);
            // A reference into rect, so lead follows when shift moves the rectangle.
            int& lead = horz ? rect.left : rect.top;
            const int nowLead = horz ? now.left : now.top;
            const int limit = horz ? maxSize.cx : maxSize.cy;
            const int length = horz ? rect.Width() : rect.Height();
            auto shift = [&](int d) { horz ? rect.OffsetRect(d, 0) : rect.OffsetRect(0, d); };
            if (!m_bFloating) {
                // A bar keeps a place further along its row; one running off the end is pulled back in.
                if (nowLead > lead) shift(nowLead - lead);
                // A 100 long bar at 250 with a limit of 300 goes back to 300 - 98 = 202, and so
                // ends two pixels past the edge. It does not go back over the bar before it: pt is
                // the lower bound, even if the bar then runs off the end.
                if (lead + length > limit) shift(std::max(limit - (length - border), horz ? pt.x : pt.y) - lead);
            }
            // Second visit to the bar that broke the row. It goes to the start of the new row
            // whatever place it had, and skipping the test below keeps it from breaking again.
            if (wrapped) {
                wrapped = false;
                shift(-(lead + border));
            } else if (!m_bFloating && lead >= limit - border && pos > 0 && m_arrBars[(size_t)pos - 1]) {
                // Wholly beyond the end: the row breaks before it and the bar starts the next one.
                m_arrBars.insert(m_arrBars.begin() + pos, nullptr);
                bar = nullptr;
                entry = nullptr;
                wrapped = true;
            }
            if (!wrapped) {
                if (rect != now && !m_bLayoutQuery) {
                    // Kept in the dock bar's client coordinates for ToggleDocking.
                    if (bar->m_pDockContext && !m_bFloating) bar->m_pDockContext->m_rectMRUDockPos = rect;
                    bar->MoveWindow(&rect);
                }
                if (horz) {
                    // The next bar starts over the trailing edge of this one by the border. The
                    // thickest bar sets the row's thickness.
                    pt.x = rect.left + size.cx - border;
                    width = std::max(width, (int)size.cy);
                } else {
                    pt.y = rect.top + size.cy - border;
                    width = std::max(width, (int)size.cx);
                }
            }
        }
        // Pending shows and hides are applied after the move, so a bar appears at its final place.
        // Bars being hidden come through here too, though they took no room above.
        if (bar && !wrapped && !m_bLayoutQuery) bar->RecalcDelayShow();
        // The leading null and rows whose bars are all hidden have no width and add nothing.
        // Placeholders are not null, so they do not end a row.
        if (!bar && !entry && width != 0) {
            // The end of a row.
            if (horz) {
                pt.y += width - border;
                fixed.cx = std::max(fixed.cx, pt.x);
                fixed.cy = std::max(fixed.cy, pt.y);
                pt.x = -border;
            } else {
                pt.x += width - border;
                fixed.cx = std::max(fixed.cx, pt.x);
                fixed.cy = std::max(fixed.cy, pt.y);
                pt.y = -border;
            }
            width = 0;
        }
    }
    // The border facing the view.
    if (!m_bFloating && (!stretch || !horz) && fixed.cx != 0 && (m_dwStyle & (CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT)))
        fixed.cx += kBorder2;
    if (!m_bFloating && (!stretch || horz) && fixed.cy != 0 && (m_dwStyle & (CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM)))
        fixed.cy += kBorder2;
    return fixed;
}

// ---- frames -------------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUIMsg)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    // The dock bars, those inside the mini frames included, take themselves out of
    // m_listControlBars when destroyed. Clearing them here makes sure that list still exists.
    m_miniFrames.clear();
    m_dockBars.clear();
}

void CFrameWnd::EnableDocking(DWORD style)
{
    // The sides are recorded even before the frame has a window, but dock bars are created only
    // once it has one. Sides that already have theirs are skipped, so repeated calls are fine.
    m_dockSides |= style & CBRS_ALIGN_ANY;
    if (!m_hWnd) return;
    for (const Side& side : kSides) {
        if (!(style & side.style & CBRS_ALIGN_ANY) || DockBarOf(side.id)) continue;
        auto dock = std::make_unique<CDockBar>();
        if (!dock->Create(this, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CHILD | WS_VISIBLE | side.style, side.id))
            continue;
        dock->m_pDockSite = this;
        m_dockBars.push_back(std::move(dock));
    }
}

// Gives null for a side whose dock bar was not created.
CDockBar* CFrameWnd::DockBarOf(UINT id) const
{
    for (const auto& dock : m_dockBars)
        if ((UINT)dock->GetDlgCtrlID() == id) return dock.get();
    return nullptr;
}

// With an id of 0 the bar goes to the first side in kSides order that both it and the frame allow;
// a frame that has enabled none counts as allowing all. A given id is taken without checking the
// bar's own dock style.
void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect)
{
    if (!bar) return;
    if (dockBarId == AFX_IDW_DOCKBAR_FLOAT) {
        FloatControlBar(bar, rect ? CPoint(rect->left, rect->top) : CPoint(100, 100));
        return;
    }
    CDockBar* dock = nullptr;
    for (const Side& side : kSides) {
        const bool wanted = dockBarId ? side.id == dockBarId
                                      : (bar->m_dwDockStyle & (m_dockSides ? m_dockSides : CBRS_ALIGN_ANY) &
                                         side.style & CBRS_ALIGN_ANY) != 0;
        if (!wanted) continue;
        // Creates the side's dock bar if it is not there yet, so callers need not enable docking
        // first.
        EnableDocking(side.style & CBRS_ALIGN_ANY);
        dock = DockBarOf(side.id);
        break;
    }
    // If this gives null as well, the overload below returns without docking.
    if (!dock) dock = DockBarOf(AFX_IDW_DOCKBAR_TOP);
    DockControlBar(bar, dock, rect);
}

void CFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dockBar, LPCRECT rect)
{
    if (!bar || !dockBar) return;
    // The dock site is what drags, toggling and closing a mini frame go through, so it is set
    // before the bar moves. A bar is listed once, however often it docks.
    bar->m_pDockSite = this;
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
    dockBar->DockControlBar(bar, rect);
    RecalcLayout();
}

// Puts the bar in a mini frame whose top left corner is at point, in screen coordinates. A bar
// already alone in its mini frame keeps it and is just moved; one that shares it gets a new frame.
void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    if (!bar) return;
    bar->m_pDockSite = this;
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
    CMiniDockFrameWnd* mini = nullptr;
    if (CDockBar* dock = bar->m_pDockBar; dock && dock->m_bFloating && dock->GetDockedCount() == 1)
        mini = dynamic_cast<CMiniDockFrameWnd*>(dock->GetParent());
    if (!mini) {
        // Mini frames emptied by earlier docking go now (never while one of their own handlers runs).
        m_miniFrames.erase(
            std::remove_if(m_miniFrames.begin(), m_miniFrames.end(),
                           [](const auto& f) { return !f->m_hWnd || f->m_wndDockBar.GetDockedCount() == 0; }),
            m_miniFrames.end());
        auto frame = std::make_unique<CMiniDockFrameWnd>();
        // On failure the bar stays where it was, and the unique_ptr frees the frame.
        if (!frame->Create(this, style)) return;
        frame->m_wndDockBar.m_pDockSite = this;
        mini = frame.get();
        m_miniFrames.push_back(std::move(frame));
        // The docked place must be read before the bar changes parent. It is stored relative to
        // its dock bar, as CalcFixedLayout stores it.
        if (bar->m_pDockContext && bar->m_pDockBar && !bar->m_pDockBar->m_bFloating) {
            CRect r;
            bar->GetWindowRect(&r);
            bar->m_pDockBar->ScreenToClient(&r);
            bar->m_pDockContext->m_rectMRUDockPos = r;
        }
        // Asked before docking, because DockControlBar changes m_pDockBar. The main frame needs a
        // new layout only if the bar left one of its sides.
        const bool fromFrame = bar->m_pDockBar && !bar->m_pDockBar->m_bFloating;
        mini->m_wndDockBar.DockControlBar(bar);
        if (fromFrame) RecalcLayout();
    }
    if (bar->m_pDockContext) bar->m_pDockContext->m_ptMRUFloatPos = point;
    mini->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mini->RecalcLayout();
    // The bar's own style decides here, since IsWindowVisible is false as long as the mini frame
    // around it is hidden. SW_SHOWNA leaves the activation where it is.
    if (bar->GetStyle() & WS_VISIBLE) mini->ShowWindow(SW_SHOWNA);
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay)
{
    if (!bar || !bar->m_hWnd) return;
    if (delay) {
        // The bar's window waits for the posted layout, which applies the flag once places are
        // settled.
        bar->DelayShow(show);
        DelayRecalcLayout();
    } else {
        bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                              (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
        // The window already has the wanted state, so this sets no flag and just drops an older
        // pending request.
        bar->DelayShow(show);
        // Hiding a floating bar leaves the sides of the frame as they were, so no layout is needed
        // for it.
        if (show || !bar->IsFloating()) RecalcLayout(FALSE);
    }
    // A floating bar's mini frame shows with its first visible bar and hides with its last.
    if (bar->IsFloating() && bar->m_pDockBar) {
        CWnd* mini = bar->m_pDockBar->GetParent();
        const int visible = bar->m_pDockBar->GetDockedVisibleCount();
        if (mini && show && visible >= 1) {
            // Sizes the mini frame before it appears. Its layout also carries out the bar's
            // delayed show, so a floating bar does not wait for the main frame's.
            if (auto* frame = dynamic_cast<CFrameWnd*>(mini)) frame->RecalcLayout();
            mini->ShowWindow(SW_SHOWNA);
        } else if (mini && visible == 0) {
            mini->ShowWindow(SW_HIDE);
        }
    }
}

// Dock bars are looked up first and returned as control bars, which ToggleDocking relies on to
// find a side by id.
CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    if (CDockBar* dock = DockBarOf(id)) return dock;
    for (CControlBar* b : m_listControlBars)
        if (b->m_hWnd && (UINT)b->GetDlgCtrlID() == id) return b;
    return nullptr;
}

// Tests a rectangle in screen coordinates against the visible dock bars and returns the first one
// touched in kSides order, so top and bottom win over left and right at a corner.
CDockBar* CFrameWnd::CanDock(CRect rect, DWORD dockStyle) const
{
    for (const Side& side : kSides) {
        if (!(dockStyle & side.style & CBRS_ALIGN_ANY)) continue;
        CDockBar* dock = DockBarOf(side.id);
        if (!dock || !dock->IsWindowVisible()) continue;
        CRect r;
        dock->GetWindowRect(&r);
        // An empty side is a line along the client edge.
        if (r.Width() == 0) r.right++;
        if (r.Height() == 0) r.bottom++;
        CRect touch;
        if (touch.IntersectRect(&r, &rect)) return dock;
    }
    return nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Cleared before the work, so a layout requested while this one runs is posted anew and not
    // lost.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (!m_hWnd || m_inLayout) return;
    // Moving the children can send messages that ask for another layout; the flag makes such a
    // nested call return at once.
    m_inLayout = TRUE;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    m_inLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL notify)
{
    // Requests made before the message is handled share a single posted message.
    const bool pending = (m_nIdleFlags & idleLayout) != 0;
    m_nIdleFlags |= idleLayout | (notify ? idleNotify : 0);
    if (!pending && m_hWnd) PostMessage(WM_IDLEUPDATECMDUI);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMsg(WPARAM, LPARAM)
{
    // A direct RecalcLayout may have done the work since the message was posted, in which case the
    // flag is clear.
    if (m_nIdleFlags & idleLayout) RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    return 0;
}

// ---- mini frames --------------------------------------------------------------------------------------------

BOOL CMiniFrameWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // The MFS bits mean nothing to Windows, so a sizing border has to be asked for with
    // WS_THICKFRAME. As the window is a popup, parent becomes its owner.
    if (style & (MFS_THICKFRAME | MFS_4THICKFRAME)) style |= WS_THICKFRAME;
    if (!className)
        className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    return CreateEx(WS_EX_TOOLWINDOW, className, windowName, style | WS_POPUP, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)));
}

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDownMsg)
ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClkMsg)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CMiniDockFrameWnd::Create(CWnd* parent, DWORD barStyle)
{
    // The frame starts with no size and hidden; RecalcLayout sizes it once it holds a bar.
    const DWORD style = WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_MOVEFRAME | FWS_SNAPTOBARS;
    if (!CMiniFrameWnd::Create(nullptr, _T(""), style, CRect(0, 0, 0, 0), parent)) return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | (barStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT))
        return FALSE;
    return TRUE;
}

// The bar that stands for the whole mini frame: it gives the title, and its context handles drags
// and resizes. A hidden bar counts too.
CControlBar* CMiniDockFrameWnd::FirstBar() const
{
    for (int i = 0; i < (int)m_wndDockBar.m_arrBars.size(); ++i)
        if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i)) return bar;
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    if (!m_hWnd || !m_wndDockBar.m_hWnd) return;
    // The frame snaps around its dock bar, which holds its bar at the bar's floating size.
    const CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    m_wndDockBar.MoveWindow(0, 0, size.cx, size.cy);
    CRect r(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&r, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CControlBar* bar = FirstBar()) {
        CString title;
        bar->GetWindowText(title);
        SetWindowText(title);
    }
}

// Takes the press away from Windows, whose own move and size loop would start if it reached
// Default(). The point is in screen coordinates, as non-client messages give it.
LRESULT CMiniDockFrameWnd::OnNcLButtonDownMsg(WPARAM hit, LPARAM point)
{
    CControlBar* bar = FirstBar();
    if (bar && bar->m_pDockContext) {
        if (hit == HTCAPTION) {
            bar->m_pDockContext->StartDrag(CPoint(point));
            return 0;
        }
        const bool side = hit == HTLEFT || hit == HTRIGHT || hit == HTTOP || hit == HTBOTTOM;
        const bool corner = hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT;
        // Frames with MFS_4THICKFRAME, which Create sets, resize through the context by their four
        // sides; presses on their corners go to Default().
        if (side || (corner && !(GetStyle() & MFS_4THICKFRAME))) {
            bar->m_pDockContext->StartResize((int)hit, CPoint(point));
            return 0;
        }
    }
    return Default();
}

// A double click on the caption docks the bar again; elsewhere Windows handles it.
LRESULT CMiniDockFrameWnd::OnNcLButtonDblClkMsg(WPARAM hit, LPARAM)
{
    CControlBar* bar = FirstBar();
    if (hit == HTCAPTION && bar && bar->m_pDockContext) {
        bar->m_pDockContext->ToggleDocking();
        return 0;
    }
    return Default();
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing hides the bars; the frame stays for them.
    for (int i = 0; i < (int)m_wndDockBar.m_arrBars.size(); ++i)
        if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i))
            if (bar->m_pDockSite) bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
}

// ---- the docking context ------------------------------------------------------------------------------------

CDockContext::CDockContext(CControlBar* bar) : m_pBar(bar), m_pDockSite(nullptr) {}

CDockContext::~CDockContext()
{
    if (m_tracker && ::IsWindow(m_tracker)) {
        if (::GetCapture() == m_tracker) {
            // ReleaseCapture sends WM_CAPTURECHANGED at once. With the flag cleared first,
            // TrackerProc does not call back into the context being destroyed.
            m_bDragging = FALSE;
            ::ReleaseCapture();
        }
        ::DestroyWindow(m_tracker);
    }
}

// Sends all mouse input to a hidden window, which is created on first use and kept for later
// drags. There is no loop here: the call returns and TrackerProc carries the drag on.
void CDockContext::Track()
{
    if (!m_tracker || !::IsWindow(m_tracker)) {
        m_tracker = ::CreateWindowExW(0, TrackerClass(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(m_tracker, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    m_bDragging = TRUE;
    ::SetCapture(m_tracker);
}

// Works out the rectangles the bar could end up in and starts tracking. The drag moves just these
// rectangles; the bar's window stays put until EndDrag.
void CDockContext::StartDrag(CPoint screenPoint)
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite) return;
    // HTNOWHERE marks a drag, while a border's hit code marks a resize. Move and EndDrag branch on
    // it.
    m_nHitTest = HTNOWHERE;
    m_ptLast = screenPoint;
    CRect window;
    m_pBar->GetWindowRect(&window);
    // The bar as it would stand docked along a row and across one, from where it is now.
    m_rectDragHorz = CRect(window.TopLeft(), m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK));
    m_rectDragVert = CRect(window.TopLeft(), m_pBar->CalcDynamicLayout(0, LM_VERTDOCK));
    // The mini frame it would float in: its own, or one around the bar where it stands.
    if (CWnd* mini = m_pBar->IsFloating() && m_pBar->m_pDockBar ? m_pBar->m_pDockBar->GetParent() : nullptr) {
        mini->GetWindowRect(&m_rectFrameDragHorz);
    } else {
        // Grown outwards from the bar's window, so that the bar inside the new mini frame would
        // cover the same spot.
        m_rectFrameDragHorz = window;
        ::AdjustWindowRectEx(&m_rectFrameDragHorz, WS_POPUP | WS_CAPTION | WS_THICKFRAME, FALSE, WS_EX_TOOLWINDOW);
    }
    Track();
}

// Needs a floating bar with a mini frame around it, and otherwise does nothing. Unlike a drag, a
// resize takes effect on every move.
void CDockContext::StartResize(int hitTest, CPoint screenPoint)
{
    m_pDockSite = m_pBar->m_pDockSite;
    CWnd* mini = m_pBar->m_pDockBar ? m_pBar->m_pDockBar->GetParent() : nullptr;
    if (!mini || !m_pBar->IsFloating()) return;
    m_nHitTest = hitTest;
    m_ptLast = screenPoint;
    mini->GetWindowRect(&m_rectFrameDragHorz);
    Track();
}

void CDockContext::Move(CPoint screenPoint)
{
    // The rectangles move by the step since the last message, so the cursor keeps its grip on
    // them.
    const CPoint d = screenPoint - m_ptLast;
    m_ptLast = screenPoint;
    if (m_nHitTest == HTNOWHERE) {
        m_rectDragHorz.OffsetRect(d);
        m_rectDragVert.OffsetRect(d);
        m_rectFrameDragHorz.OffsetRect(d);
        return;
    }
    // Resizing: the bar answers its new floating size from the cursor (corners) or the requested length.
    auto* mini = dynamic_cast<CMiniDockFrameWnd*>(m_pBar->m_pDockBar ? m_pBar->m_pDockBar->GetParent() : nullptr);
    if (!mini) return;
    CRect frame;
    mini->GetWindowRect(&frame);
    m_rectFrameDragHorz = frame;
    CRect client;
    mini->GetClientRect(&client);
    // The thickness of caption and borders turns a frame size into a bar size and back.
    const int inX = frame.Width() - client.Width(), inY = frame.Height() - client.Height();
    const bool left = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
    const bool top = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
    CSize size;
    if (m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT)
        size = m_pBar->CalcDynamicLayout(
            std::max(0, (left ? frame.right - screenPoint.x : screenPoint.x - frame.left) - inX), LM_HORZ);
    else if (m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM)
        size = m_pBar->CalcDynamicLayout(
            std::max(0, (top ? frame.bottom - screenPoint.y : screenPoint.y - frame.top) - inY), LM_HORZ | LM_LENGTHY);
    else
        size = m_pBar->CalcDynamicLayout(0, LM_HORZ);
    // Left and top moves keep the opposite side where it is.
    const int x = left ? frame.right - (size.cx + inX) : frame.left;
    const int y = top ? frame.bottom - (size.cy + inY) : frame.top;
    // Moves the frame without sizing it; the size comes from RecalcLayout, which asks the bar
    // again.
    mini->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    mini->RecalcLayout();
    mini->GetWindowRect(&m_rectFrameDragHorz);
}

void CDockContext::EndDrag()
{
    // Saved before the reset, since a resize is already complete and must not go on to dock or
    // float the bar.
    const int hit = m_nHitTest;
    m_bDragging = FALSE;
    m_nHitTest = HTNOWHERE;
    if (::GetCapture() == m_tracker) ::ReleaseCapture();
    if (hit != HTNOWHERE || !m_pDockSite) return;
    // Dock where the bar's docked form touches a side it may dock at (its present orientation first), else
    // float where it was let go.
    const bool horzFirst = (m_pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const DWORD style = m_pBar->m_dwDockStyle;
    // Each form is tested only against the sides it fits: the horizontal one against top and
    // bottom, the vertical one against left and right.
    CDockBar* horz = m_pDockSite->CanDock(m_rectDragHorz, style & CBRS_ORIENT_HORZ);
    CDockBar* vert = m_pDockSite->CanDock(m_rectDragVert, style & CBRS_ORIENT_VERT);
    CDockBar* dock = horzFirst ? (horz ? horz : vert) : (vert ? vert : horz);
    if (dock) {
        // The rectangle must match the side found, because its place and middle choose the row in
        // Insert.
        const CRect rect = dock == horz ? m_rectDragHorz : m_rectDragVert;
        m_pDockSite->DockControlBar(m_pBar, dock, &rect);
    } else {
        m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft());
    }
}

void CDockContext::CancelLoop()
{
    // A cancelled drag leaves the bar where it was, as nothing had moved yet. A cancelled resize
    // keeps the size reached so far.
    m_bDragging = FALSE;
    m_nHitTest = HTNOWHERE;
    if (::GetCapture() == m_tracker) ::ReleaseCapture();
}

// Switches the bar between its last docked place and its last floating one.
void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite) return;
    if (m_pBar->IsFloating()) {
        if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY)) return;
        // Back to the side and place it last docked at.
        CDockBar* dock = m_uMRUDockID ? dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID)) : nullptr;
        if (!dock) {
            m_pDockSite->DockControlBar(m_pBar, (UINT)0, nullptr);
            return;
        }
        CRect rect = m_rectMRUDockPos;
        // The remembered place is relative to the dock bar, but docking expects screen coordinates
        // and converts them back.
        dock->ClientToScreen(&rect);
        m_pDockSite->DockControlBar(m_pBar, dock, &rect);
    } else {
        CPoint point = m_ptMRUFloatPos;
        // A negative coordinate counts as no remembered position, and the bar then floats where it
        // stands now.
        if (point.x < 0 || point.y < 0) {
            CRect r;
            m_pBar->GetWindowRect(&r);
            point = r.TopLeft();
        }
        m_pDockSite->FloatControlBar(m_pBar, point);
    }
}
