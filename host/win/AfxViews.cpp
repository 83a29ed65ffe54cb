// Static splitters and list views.
#include "win/afxext.h"

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSplitterWnd::~CSplitterWnd()
{
    // The splitter owns its pane objects. Deleting one also destroys its window if that is still
    // attached.
    for (CWnd* pane : m_panes) delete pane;
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id)
{
    // Between 1 and 16 rows and columns are accepted. The counts are stored before the window is
    // created because a size message during creation already reads them in LayoutPanes.
    if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16) return FALSE;
    m_rows = rows;
    m_cols = cols;
    CRect client;
    parent->GetClientRect(&client);
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW)), L"", style | WS_CHILD, client,
                    parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context)
{
    if (!m_hWnd || !viewClass || row < 0 || col < 0 || row >= m_rows || col >= m_cols || GetPane(row, col))
        return FALSE;
    // Yields null when the runtime class makes something that is not a CWnd.
    CWnd* pane = dynamic_cast<CWnd*>(viewClass->CreateObject());
    if (!pane) return FALSE;
    CRect rect(0, 0, initialSize.cx, initialSize.cy);
    if (!pane->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, this, IdFromRowCol(row, col), context)) {
        // Not yet in m_panes, so nothing else would delete it.
        delete pane;
        return FALSE;
    }
    m_panes.push_back(pane);
    LayoutPanes();
    return TRUE;
}

// Finds a pane by the child id derived from its row and column, not by its place in m_panes.
CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (!m_hWnd) return nullptr;
    HWND h = ::GetDlgItem(m_hWnd, (int)IdFromRowCol(row, col));
    return h ? CWnd::FromHandlePermanent(h) : nullptr;
}

void CSplitterWnd::OnSize(UINT, int, int) { LayoutPanes(); }

// Multiplies before dividing to keep the rounding small: a width of 100 with 3 columns puts them
// at 0, 33 and 66, each 33 wide.
void CSplitterWnd::LayoutPanes()
{
    CRect client;
    GetClientRect(&client);
    for (int row = 0; row < m_rows; ++row)
        for (int col = 0; col < m_cols; ++col)
            if (CWnd* pane = GetPane(row, col))
                pane->MoveWindow(client.Width() * col / m_cols, client.Height() * row / m_rows, client.Width() / m_cols,
                                 client.Height() / m_rows);
}

IMPLEMENT_DYNCREATE(CListView, CView)

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Replaces the window class, so the view's window is itself a list view control.
    cs.lpszClass = WC_LISTVIEWW;
    return CView::PreCreateWindow(cs);
}
