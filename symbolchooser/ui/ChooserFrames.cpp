/*
 * Builds the chooser's nested frames: the main frame holds the child frame in a one-pane splitter
 * with the tree bar docked at its left, and the child frame holds the list view with the preview
 * and description bars docked below. Each frame creates its pane first, then its bars, then docks
 * them. The toggles in the main frame reach the two lower bars through GetChildFrame, so they do
 * nothing before the child frame exists.
 */
#include "symbolchooser/ui/ChooserFrames.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"

namespace symbolchooser {

namespace {

constexpr UINT kTreeBarId = 10002;
constexpr UINT kLowerBarId = 10004;  // the preview and the description bar alike
const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
const DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// The frame's one client view in a one-pane static splitter.
BOOL CreateOnePane(CFrameWnd* frame, CSplitterWnd& splitter, const CRuntimeClass* view, CSize size, LPCREATESTRUCT cs)
{
    // The frame's layout gives the window with this id the space left over by the docked bars.
    if (!splitter.CreateStatic(frame, 1, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    // The creation context is passed on so that the view or inner frame is created with the same
    // one as this frame.
    if (!splitter.CreateView(0, 0, view, size, static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr))) {
        splitter.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void DockBar(CFrameWnd& frame, CControlBar& bar, UINT side)
{
    // The extra styles are added to those the bar already has. Both the bar and the frame must
    // allow docking before DockControlBar can place it.
    bar.SetBarStyle(bar.GetBarStyle() | kBarExtras);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&bar, side);
}

// A bar is visible by its own style, whether or not the dialog around it shows yet.
bool IsVisible(const CControlBar& bar) { return bar.GetSafeHwnd() && (bar.GetStyle() & WS_VISIBLE); }

// A bar counts as shown until it has a window.
int IsShown(const CControlBar& bar) { return !bar.GetSafeHwnd() || IsVisible(bar) ? 1 : 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

int CChildFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!CreateOnePane(this, m_splitter, RUNTIME_CLASS(CMyListView), CSize(100, 100), cs)) return -1;
    {
        ResourceScope resources;
        if (!m_previewBar.CreateBar(_T("图块预览"), this, CSize(100, 140), TRUE, kLowerBarId, kBarStyle) ||
            !m_descriptionBar.CreateBar(_T("图块说明"), this, CSize(100, 100), TRUE, kLowerBarId, kBarStyle))
            return -1;
    }
    DockBar(*this, m_previewBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockBar(*this, m_descriptionBar, AFX_IDW_DOCKBAR_BOTTOM);
    return 0;
}

// Draws nothing, since the pane and bars cover the frame, but validates the area; otherwise
// Windows would keep sending WM_PAINT.
void CChildFrame::OnPaint() { ValidateRect(nullptr); }

// Null when the pane is not of this class.
CMyListView* CChildFrame::GetListView() const { return dynamic_cast<CMyListView*>(m_splitter.GetPane(0, 0)); }

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!CreateOnePane(this, m_splitter, RUNTIME_CLASS(CChildFrame), CSize(180, 100), cs)) return -1;
    {
        ResourceScope resources;
        if (!m_treeBar.CreateBar(_T("文件列表"), this, CSize(100, 260), TRUE, kTreeBarId, kBarStyle)) return -1;
    }
    DockBar(*this, m_treeBar, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

CChildFrame* CMainFrame::GetChildFrame() const { return dynamic_cast<CChildFrame*>(m_splitter.GetPane(0, 0)); }

void CMainFrame::ToggleTreeBar()
{
    if (IsVisible(m_treeBar)) {
        m_treeBar.ShowWindow(SW_HIDE);
    } else {
        m_treeBar.ShowWindow(SW_SHOW);
        // Docks the bar at the left again, even if it was floating or docked elsewhere before it
        // was hidden.
        DockControlBar(&m_treeBar, AFX_IDW_DOCKBAR_LEFT);
    }
    RecalcLayout();
}

void CMainFrame::TogglePreviewBar()
{
    CChildFrame* child = GetChildFrame();
    if (!child) return;
    if (IsVisible(child->m_previewBar)) {
        child->m_previewBar.ShowWindow(SW_HIDE);
    } else {
        child->m_previewBar.ShowWindow(SW_SHOW);
        child->DockControlBar(&child->m_previewBar, AFX_IDW_DOCKBAR_BOTTOM);
    }
    // The bar is docked in the child frame, so that frame, not this one, must lay itself out again
    // to reuse the space.
    child->RecalcLayout();
}

void CMainFrame::ToggleDescriptionBar()
{
    CChildFrame* child = GetChildFrame();
    if (!child) return;
    // Taken before the change, because the same value decides below whether the bar is docked
    // again.
    const BOOL show = !IsVisible(child->m_descriptionBar);
    child->ShowControlBar(&child->m_descriptionBar, show, FALSE);
    if (show) child->DockControlBar(&child->m_descriptionBar, AFX_IDW_DOCKBAR_BOTTOM);
    child->RecalcLayout();
}

int CMainFrame::IsPreviewBarShown() const
{
    CChildFrame* child = GetChildFrame();
    // Without a child frame the answer is 1, in line with IsShown for a bar that has no window
    // yet.
    return child ? IsShown(child->m_previewBar) : 1;
}

int CMainFrame::IsDescriptionBarShown() const
{
    CChildFrame* child = GetChildFrame();
    return child ? IsShown(child->m_descriptionBar) : 1;
}

}  // namespace symbolchooser
