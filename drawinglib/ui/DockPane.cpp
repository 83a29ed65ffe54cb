/*
 * Fills a host docking bar with the dock dialog. Creating the bar leads to CreateControlBar, which
 * makes the dialog as the bar's child, and SizeChanged then keeps that dialog inset within the
 * bar.
 */
#include "drawinglib/ui/DockPane.h"

#include "drawinglib/ui/DialogIds.h"
#include "symbolchooser/library/LibraryPaths.h"

namespace drawinglib {

namespace {
const CLSID kPaneToolId = {0xA20D432C, 0x7025, 0x40E4, {0x99, 0x5F, 0x31, 0xA8, 0x69, 0x44, 0xA7, 0x45}};
}

CDockPane::CDockPane() : CAdUiDockControlBar(2) {}

BOOL CDockPane::Create(CWnd* parent, LPCTSTR title)
{
    if (!CAdUiDockControlBar::Create(parent, title, 0, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 410, 400)))
        return FALSE;
    SetToolID(&kPaneToolId);
    return TRUE;
}

BOOL CDockPane::CreateControlBar(LPCREATESTRUCT)
{
    if (!m_dockDialog.Create(IDD_DOCKDIALOG, this)) return FALSE;
    m_libraryRoot = LibraryRoot();
    return TRUE;
}

void CDockPane::SizeChanged(CRect* rect, BOOL floating, int)
{
    if (!m_dockDialog.GetSafeHwnd()) return;
    // The last two figures are a width and a height: for a rect of 0, 0, 410, 400 the docked
    // dialog spans x 4 to 406 and y 4 to 384.
    if (floating)
        m_dockDialog.SetWindowPos(nullptr, rect->left + 4, rect->top, rect->right - 10, rect->bottom - 4, SWP_NOZORDER);
    else
        m_dockDialog.SetWindowPos(nullptr, rect->left + 4, rect->top + 4, rect->right - 8, rect->bottom - 20,
                                  SWP_NOZORDER);
    m_dockDialog.ShowWindow(SW_SHOW);
}

}  // namespace drawinglib
