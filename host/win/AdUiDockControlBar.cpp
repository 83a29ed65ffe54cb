// The host's docking control bar, its saved states and the main frame.
#include "win/AdUiDockControlBar.h"

#include <map>

#include "sys/Crt.h"
#include "win/hostonly/DialogScript.h"

namespace {

// Creates the main frame and drawing view on demand and lets control bars dock, float and come
// back where they were. Saved bar states sit in a session-wide map keyed by the tool id's text; a
// bar writes its entry on request and again when its window is destroyed, and restoring reads it
// back. Frame and view share one host object, and asking for the view creates the frame first. A
// bar must have its tool id set before saving or restoring can use the map.
struct BarState {
    UINT dockBarId = AFX_IDW_DOCKBAR_FLOAT;
    CRect rect;
    bool visible = true;
};

std::map<std::wstring, BarState>& barStates()
{
    static std::map<std::wstring, BarState> s;
    return s;
}

// Turns the id into braced upper-case hex text, which gives the map an ordered key that a CLSID
// itself doesn't offer.
std::wstring guidText(const CLSID& g)
{
    return hostsys::crtFormat(L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                              g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                              g.Data4[7]);
}

// The drawing view: an Escape typed into it (ClearAcadCmdLine) cancels the prompt that waits.
class HostDrawingView : public CView {
protected:
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags)
    {
        if (ch == 27)
            win::SendCommandString(L"\x1b");
        else
            CView::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostDrawingView, CView)
ON_WM_CHAR()
END_MESSAGE_MAP()

struct HostFrame {
    CFrameWnd frame;
    HostDrawingView view;
};

// Lives for the whole session: destroyed at exit it would outlive the window maps it unregisters from.
HostFrame& host()
{
    static HostFrame* h = new HostFrame;
    return *h;
}

}  // namespace

namespace win {
void ClearControlBarStates() { barStates().clear(); }
}  // namespace win

CFrameWnd* acedGetAcadFrame()
{
    HostFrame& h = host();
    // Tests the window, not the object, so a frame whose window has been destroyed is created anew
    // on the next call.
    if (!h.frame.m_hWnd) {
        h.frame.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(COLOR_APPWORKSPACE + 1)), L"cadhost",
                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr);
        h.frame.EnableDocking(CBRS_ALIGN_ANY);
        AfxSetMainWnd(&h.frame);
    }
    return &h.frame;
}

CView* acedGetAcadDwgView()
{
    HostFrame& h = host();
    CFrameWnd* frame = acedGetAcadFrame();
    if (!h.view.m_hWnd) {
        CRect r;
        frame->GetClientRect(&r);
        // The view takes the first pane id, which the frame's layout gives the room left by the
        // bars; RecalcLayout then puts it there.
        h.view.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, r, frame, AFX_IDW_PANE_FIRST);
        frame->RecalcLayout();
    }
    return &h.view;
}

BEGIN_MESSAGE_MAP(CAdUiDockControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAdUiDockControlBar::CAdUiDockControlBar(int style) : m_styleArgument(style) {}

CAdUiDockControlBar::~CAdUiDockControlBar() = default;

BOOL CAdUiDockControlBar::Create(CWnd* parent, LPCTSTR title, UINT id, DWORD style, const RECT& rect)
{
    // Used only for bars created with id 0; the counter never goes back, so each of these gets an
    // id of its own.
    static UINT nextId = AFX_IDW_CONTROLBAR_FIRST + 0x40;
    // The CBRS bits are the bar's own flags. They are kept here and masked out of the style below,
    // where Windows would read them as window styles.
    m_dwStyle = style & CBRS_ALL;
    m_size = CSize(rect.right - rect.left, rect.bottom - rect.top);
    CWnd* owner = parent ? parent : acedGetAcadFrame();
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW)), title,
                    (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPCHILDREN, rect, owner, id ? id : nextId++);
}

BOOL CAdUiDockControlBar::CreateControlBar(LPCREATESTRUCT) { return TRUE; }

void CAdUiDockControlBar::SizeChanged(CRect*, BOOL, int) {}

int CAdUiDockControlBar::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from WM_CREATE makes the window creation fail, which is how a FALSE from
    // CreateControlBar reaches the caller of Create.
    if (CControlBar::OnCreate(cs) == -1 || !CreateControlBar(cs)) return -1;
    return 0;
}

void CAdUiDockControlBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // A zero width or height doesn't replace the remembered size, so a collapsed bar still has a
    // usable size for CalcFixedLayout. SizeChanged is told of the empty area all the same.
    if (cx > 0 && cy > 0) m_size = CSize(cx, cy);
    CRect client(0, 0, cx, cy);
    SizeChanged(&client, IsFloating(), 0);
}

void CAdUiDockControlBar::OnDestroy()
{
    // Has to come first: the rectangle and the visibility are read from the window, which must
    // still exist.
    SaveControlBarState();
    if (m_pDockSite) {
        auto& bars = m_pDockSite->m_listControlBars;
        // Takes the bar out of the frame's list, which would otherwise keep a pointer to a bar
        // without a window.
        bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    }
    CControlBar::OnDestroy();
}

CSize CAdUiDockControlBar::CalcFixedLayout(BOOL, BOOL) { return m_size; }

void CAdUiDockControlBar::SetToolID(const CLSID* id)
{
    m_hasToolId = id != nullptr;
    if (id) m_toolId = *id;
}

void CAdUiDockControlBar::SaveControlBarState()
{
    if (!m_hasToolId || !m_hWnd) return;
    BarState s;
    // A bar that was never docked has dock bar id 0 and is saved as floating.
    s.dockBarId = m_nDockBarID ? m_nDockBarID : AFX_IDW_DOCKBAR_FLOAT;
    GetWindowRect(&s.rect);
    // Reads the bar's own style bit, so a bar inside a hidden frame still counts as visible.
    s.visible = (GetStyle() & WS_VISIBLE) != 0;
    barStates()[guidText(m_toolId)] = s;
}

BOOL CAdUiDockControlBar::RestoreControlBar(UINT dockBarId, CRect* rect)
{
    // The docking frame is preferred, then a parent that is a frame, then the host's main frame.
    CFrameWnd* frame = m_pDockSite ? m_pDockSite : dynamic_cast<CFrameWnd*>(GetParent());
    if (!frame) frame = acedGetAcadFrame();
    bool visible = true;
    CRect place = rect ? *rect : CRect(0, 0, m_size.cx, m_size.cy);
    if (m_hasToolId) {
        auto it = barStates().find(guidText(m_toolId));
        if (it != barStates().end()) {
            // A saved state overrides both arguments. Pointing rect at the local copy makes the
            // code below treat the saved place as a given rectangle, without writing to the
            // caller's.
            dockBarId = it->second.dockBarId;
            place = it->second.rect;
            visible = it->second.visible;
            rect = &place;
        }
    }
    if (dockBarId == AFX_IDW_DOCKBAR_FLOAT)
        frame->FloatControlBar(this, rect ? place.TopLeft() : CPoint(100, 100));
    else
        frame->DockControlBar(this, dockBarId, rect ? &place : nullptr);
    frame->ShowControlBar(this, visible, FALSE);
    return TRUE;
}
