#include "SizingControlBar.h"

#include <algorithm>

#include "win/AfxGdi.h"

IMPLEMENT_DYNAMIC(CVOSizingControlBar, CControlBar)

BEGIN_MESSAGE_MAP(CVOSizingControlBar, CControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CVOSizingControlBar::CVOSizingControlBar() = default;

BOOL CVOSizingControlBar::CreateBar(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style)
{
    m_dwStyle = style & CBRS_ALL;
    LPCTSTR className =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE), nullptr);
    return CreateEx(0, className, windowName, (style & ~CBRS_ALL) | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, id);
}

BOOL CVOSizingControlBar::CreateBar(LPCTSTR windowName, CWnd* parent, CSize defaultSize, BOOL, UINT id, DWORD style)
{
    m_szHorz = m_szVert = m_szFloat = defaultSize;
    return CreateBar(windowName, parent, id, style);
}

int CVOSizingControlBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CControlBar::OnCreate(cs) == -1) return -1;
    m_bDragShowContent = FALSE;
    return 0;
}

CSize CVOSizingControlBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    if (stretch) return horz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);
    m_bParentSizing = FALSE;
    const CSize& size = horz ? m_szHorz : m_szVert;
    const CSize& minimum = horz ? m_szMinHorz : m_szMinVert;
    return CSize(std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy));
}

CSize CVOSizingControlBar::CalcDynamicLayout(int length, DWORD mode)
{
    if (mode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (length == -1) m_bParentSizing = TRUE;
        return CControlBar::CalcDynamicLayout(length, mode);
    }
    m_szFloat.cx = std::max(m_szFloat.cx, m_szMinFloat.cx);
    m_szFloat.cy = std::max(m_szFloat.cy, m_szMinFloat.cy);
    return m_szFloat;
}

void CVOSizingControlBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    if (!(m_dwSCBStyle & SCBS_SIZECHILD)) return;
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) ::MoveWindow(child, 0, 0, cx, cy, TRUE);
}

void CVOSizingControlBar::OnPaint()
{
    // The children cover the client area.
    CPaintDC dc(this);
}
