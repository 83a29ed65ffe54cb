/*
 * Nests two frames to lay out the pane, and shows or hides their docked bars. Creating CMainFrame
 * creates its splitter, which creates CChildFrame as its pane; that frame in turn makes the list
 * view and its two bars before the tree bar is created. The toggles act on the frame that owns the
 * bar and finish with a new layout, and the matching queries report the state as 1 or 0.
 */
#include "drawinglib/ui/LibraryFrames.h"

#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/MyListView.h"
#include "win/AfxGdi.h"

namespace drawinglib {

namespace {

const DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
const DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

BOOL FramePreCreate(CREATESTRUCT& cs)
{
    // A window class already chosen by the caller or the base class is kept.
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

// The frame's one client view in a one-pane static splitter.
BOOL CreateOnePane(CFrameWnd* frame, CSplitterWnd& splitter, const CRuntimeClass* view, CSize size,
                   CCreateContext* context)
{
    // The frame's layout stretches the child with the id AFX_IDW_PANE_FIRST over the area its bars
    // leave free, so the splitter must carry it.
    if (!splitter.CreateStatic(frame, 1, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST)) return FALSE;
    if (!splitter.CreateView(0, 0, view, size, context)) {
        // Takes back the splitter as well, so that a failure leaves no empty one in the frame.
        splitter.DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

}  // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs) && FramePreCreate(cs); }

BOOL CChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    return CreateOnePane(this, m_splitter, RUNTIME_CLASS(CMyListView), CSize(150, 100), context);
}

int CChildFrame::OnCreate(LPCREATESTRUCT cs)
{
    // lpCreateParams carries the create context, which the splitter hands on to the view; a null
    // cs gives a null context.
    if (CFrameWnd::OnCreate(cs) == -1 ||
        !OnCreateClient(cs, static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr)))
        return -1;
    if (!m_previewBar.CreateBar(_T("图块预览"), this, CSize(100, 140), TRUE, IDC_PREVIEW_BAR, kBarStyle) ||
        !m_descriptionBar.CreateBar(_T("图块说明"), this, CSize(100, 100), TRUE, IDC_DESCRIPTION_BAR, kBarStyle))
        return -1;
    m_previewBar.SetBarStyle(m_previewBar.GetBarStyle() | kBarExtras);
    m_descriptionBar.SetBarStyle(m_descriptionBar.GetBarStyle() | kBarExtras);
    // Docking has to be enabled on the bars and on the frame before DockControlBar, since the
    // frame's EnableDocking creates the dock bars that it looks up.
    m_previewBar.EnableDocking(CBRS_ALIGN_ANY);
    m_descriptionBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_previewBar, AFX_IDW_DOCKBAR_BOTTOM);
    DockControlBar(&m_descriptionBar, AFX_IDW_DOCKBAR_BOTTOM);
    return 0;
}

// Draws nothing, but marks the client area as painted; otherwise Windows would keep sending
// WM_PAINT.
void CChildFrame::OnPaint() { ValidateRect(nullptr); }

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs) && FramePreCreate(cs); }

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // The pane here is a whole frame instead of a view. The splitter creates it from its runtime
    // class, which is why CChildFrame needs IMPLEMENT_DYNCREATE.
    return CreateOnePane(this, m_splitter, RUNTIME_CLASS(CChildFrame), CSize(180, 100), context);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1 ||
        !OnCreateClient(cs, static_cast<CCreateContext*>(cs ? cs->lpCreateParams : nullptr)))
        return -1;
    if (!m_treeBar.CreateBar(_T("文件列表"), this, CSize(150, 260), TRUE, IDC_TREE_BAR, kBarStyle)) return -1;
    m_treeBar.SetBarStyle(m_treeBar.GetBarStyle() | kBarExtras);
    m_treeBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_treeBar, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

// Gives null when the pane is of another class; the toggles and queries of the inner bars check
// for that.
CChildFrame* CMainFrame::GetChildFrame() const { return dynamic_cast<CChildFrame*>(m_splitter.GetPane(0, 0)); }

void CMainFrame::ToggleTreeBar()
{
    if (m_treeBar.IsWindowVisible()) {
        m_treeBar.ShowWindow(SW_HIDE);
    } else {
        m_treeBar.ShowWindow(SW_SHOW);
        // Docks again at the left, so a bar that was floating or docked elsewhere returns to its
        // first place.
        DockControlBar(&m_treeBar, AFX_IDW_DOCKBAR_LEFT);
    }
    RecalcLayout();
}

// A bar that has no window yet counts as shown. IsWindowVisible is also false while a parent
// window is hidden, so the result is then 0 even if the bar itself was not hidden.
int CMainFrame::IsTreeBarShown() const { return !m_treeBar.GetSafeHwnd() || m_treeBar.IsWindowVisible() ? 1 : 0; }

void CMainFrame::TogglePreviewBar()
{
    CChildFrame* child = GetChildFrame();
    if (!child) return;
    if (child->m_previewBar.IsWindowVisible()) {
        child->m_previewBar.ShowWindow(SW_HIDE);
    } else {
        child->m_previewBar.ShowWindow(SW_SHOW);
        // The bar belongs to the inner frame, so that frame docks it and lays itself out again.
        child->DockControlBar(&child->m_previewBar, AFX_IDW_DOCKBAR_BOTTOM);
    }
    child->RecalcLayout();
}

int CMainFrame::IsPreviewBarShown() const
{
    CChildFrame* child = GetChildFrame();
    return !child || !child->m_previewBar.GetSafeHwnd() || child->m_previewBar.IsWindowVisible() ? 1 : 0;
}

void CMainFrame::ToggleDescriptionBar()
{
    CChildFrame* child = GetChildFrame();
    if (!child) return;
    if (child->m_descriptionBar.IsWindowVisible()) {
        // The last FALSE asks for no delay: the bar's state has changed before the layout below is
        // computed.
        child->ShowControlBar(&child->m_descriptionBar, FALSE, FALSE);
    } else {
        child->ShowControlBar(&child->m_descriptionBar, TRUE, FALSE);
        child->DockControlBar(&child->m_descriptionBar, AFX_IDW_DOCKBAR_BOTTOM);
    }
    child->RecalcLayout();
}

int CMainFrame::IsDescriptionBarShown() const
{
    CChildFrame* child = GetChildFrame();
    return !child || !child->m_descriptionBar.GetSafeHwnd() || child->m_descriptionBar.IsWindowVisible() ? 1 : 0;
}

}  // namespace drawinglib
