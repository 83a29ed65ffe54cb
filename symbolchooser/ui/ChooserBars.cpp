/*
 * Builds the three bars around their child windows and lays out the caption above each child.
 * WM_CREATE leads each bar to CreateChild, which lets the base create the bar, calls the bar's own
 * MakeChild and then copies the window title into the caption. CalcClientArea places the caption
 * and the close button, and PaintGripper later paints them there.
 */
#include "symbolchooser/ui/ChooserBars.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"

namespace symbolchooser {

CChooserBar::CChooserBar() { m_closeButton.m_size = CSize(18, 15); }

void CChooserBar::CalcClientArea(CRect& rect, UINT dockBarId)
{
    // Kept because the base call changes rect, while the button's position is measured from the
    // bar's original corner.
    const CRect proposed = rect;
    CLibraryBarBase::CalcClientArea(rect, dockBarId);
    if (!ShowsGripper()) return;
    const CRect client = rect;
    rect.top += m_nGripperSize;
    // If the bar starts at 0,0 and the base leaves right = 200 and top = 5, the child begins at 22
    // and the button sits at 180,6.
    m_closeButton.m_ptOrg = CPoint(client.right - 20 - proposed.left, rect.top - 16 - proposed.top);
    m_caption.m_rect = CRect(5, 4, client.right - client.left + 5, 23);
}

void CChooserBar::PaintGripper(CDC* dc, const CRect&)
{
    if (!ShowsGripper()) return;
    m_caption.Paint(dc);
    m_closeButton.Paint(dc);
}

int CChooserBar::CreateChild(LPCREATESTRUCT cs)
{
    // The bar's window must exist first, as it becomes the child's parent.
    if (CLibraryBarBase::OnCreate(cs) == -1) return -1;
    {
        ResourceScope resources;
        if (!MakeChild()) return -1;
    }
    Child().ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    GetWindowText(m_caption.m_text);
    return 0;
}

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
    m_preview.InitGraphics(Instance(), 1);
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
