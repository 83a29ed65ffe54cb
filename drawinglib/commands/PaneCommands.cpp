/*
 * Runs the library pane's commands: one opens it, the other two bring block previews up to date
 * and then list the drawing's blocks in it. The preview work is done even when no pane exists; the
 * list work is then skipped.
 */
#include "drawinglib/commands/PaneCommands.h"

#include "base/block/BlockFiles.h"
#include "drawinglib/DrawinglibExport.h"
#include "ed/acedads.h"
#include "drawinglib/ui/BlockIconRefresh.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryListing.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"

void cmdOpenLibraryPane() { AsdkVOCreateDC(); }

void cmdOpenLibraryDrawing()
{
    drawinglib::RefreshBlockIcons(g_refreshDwg);
    if (!g_dockPane) return;
    drawinglib::CDockDialog& dialog = g_dockPane->m_dockDialog;
    if (drawinglib::CMyListView* list = dialog.GetListView()) list->GetListCtrl().DeleteAllItems();
    drawinglib::ListDrawingBlocks(dialog, g_refreshDwg);
    drawinglib::ShowLibraryPane(true);
}

void cmdUpdateBlockPreviews()
{
    // The icons are made before the copy, because the definitions take along whatever icons they
    // hold by then.
    acedCommand(RTSTR, _T("blockIcon"), RTSTR, _T(""), RTNONE);
    dist_blkrcd_insert(g_updateLibDwg, g_updateBlockIds);
    if (!g_dockPane) return;
    drawinglib::CDockDialog& dialog = g_dockPane->m_dockDialog;
    drawinglib::ListDrawingBlocks(dialog, g_updateLibDwg);
    if (drawinglib::CMyListView* list = dialog.GetListView()) {
        list->GetListCtrl().Invalidate();
        list->GetListCtrl().UpdateWindow();
    }
}
