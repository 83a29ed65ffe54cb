#include "PaneCommands.h"

#include "drawinglib/DrawinglibExports.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/LibraryListing.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/MyListView.h"

void CmdCreateDc() { AsdkVOCreateDC(); }

void CmdOpenDoc()
{
    if (!g_dockPane) return;
    drawinglib::CDockDialog& dialog = g_dockPane->m_dockDialog;
    if (drawinglib::CMyListView* list = dialog.GetListView()) list->GetListCtrl().DeleteAllItems();
    drawinglib::ListDrawingBlocks(dialog, g_refreshDwg);
    drawinglib::ShowLibraryPane(true);
}
