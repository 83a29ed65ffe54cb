/*
 * Keeps the module's single library pane behind one global pointer, which also tells whether a
 * pane exists. The entry points create the pane when the pointer is null and otherwise reuse it,
 * optionally selecting a path in its tree. Removal clears the pointer, so the next request builds
 * a new pane.
 */
#include "drawinglib/ui/LibraryPane.h"

#include "drawinglib/DrawinglibExport.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryFrames.h"
#include "symbolchooser/library/LibraryPaths.h"

drawinglib::CDockPane* g_dockPane = nullptr;
CString g_refreshDwg;
CString g_updateLibDwg;
AcDbObjectIdArray g_updateBlockIds;

namespace drawinglib {

void CreateLibraryPane(const CString* selectPath)
{
    CFrameWnd* host = acedGetAcadFrame();
    {
        ResourceScope resources;
        g_dockPane = new CDockPane;
        if (!g_dockPane->Create(host, _T("图库中心"))) {
            // Clearing the pointer after a failure lets a later call try again.
            delete g_dockPane;
            g_dockPane = nullptr;
            return;
        }
        if (selectPath) SelectLibraryPath(g_dockPane->m_dockDialog, *selectPath);
    }
    g_dockPane->EnableDocking(CBRS_ALIGN_ANY);
    // The description bar is created visible, so one toggle hides it.
    if (CMainFrame* frame = g_dockPane->m_dockDialog.m_pFrame) frame->ToggleDescriptionBar();
    g_dockPane->RestoreControlBar(AFX_IDW_DOCKBAR_LEFT, nullptr);
    // A pane removed with the last drawing but one was hidden first and saved so: a new one is shown.
    if (!g_dockPane->IsWindowVisible()) ShowLibraryPane(true);
}

void DestroyLibraryPane()
{
    if (!g_dockPane) return;
    if (g_dockPane->GetSafeHwnd() && g_dockPane->IsWindowVisible())
        acedGetAcadFrame()->ShowControlBar(g_dockPane, FALSE, FALSE);
    // The window goes before the object, and the pointer is cleared last.
    g_dockPane->DestroyWindow();
    delete g_dockPane;
    g_dockPane = nullptr;
}

void ShowLibraryPane(bool show)
{
    if (g_dockPane) acedGetAcadFrame()->ShowControlBar(g_dockPane, show ? TRUE : FALSE, FALSE);
}

}  // namespace drawinglib

void AsdkVOCreateDC()
{
    if (g_dockPane)
        drawinglib::ShowLibraryPane(true);
    else
        drawinglib::CreateLibraryPane(nullptr);
}

int SetADCPathName(const CString& relativePath)
{
    // The parts are joined without a separator, so one of them must supply the backslash.
    const CString path = GetInstallRoot() + relativePath;
    if (g_dockPane) {
        drawinglib::SelectLibraryPath(g_dockPane->m_dockDialog, path);
        drawinglib::ShowLibraryPane(true);
    } else {
        drawinglib::CreateLibraryPane(&path);
    }
    // Gives the keyboard back to the drawing after the pane was shown.
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
    // The result is 1 even when the pane could not be created; IsDockPaneCreate tells whether
    // there is one.
    return 1;
}

void ShowDockPane(int show)
{
    // Without a pane this does nothing, even when asked to show one.
    if (g_dockPane) drawinglib::ShowLibraryPane(show != 0);
}

int IsDockPaneCreate() { return g_dockPane ? 1 : 0; }
