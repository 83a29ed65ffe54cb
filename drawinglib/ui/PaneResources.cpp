/*
 * Passes the module handle to the registration of each dialog, the dock pane and the block list in
 * turn; this has to happen before a dialog or menu is loaded from those templates.
 */
#include "drawinglib/ui/PaneResources.h"

#include "drawinglib/ui/AddBlockDlg.h"
#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/InsertTypeDlg.h"
#include "drawinglib/ui/MyListView.h"
#include "drawinglib/ui/NewDirDlg.h"
#include "drawinglib/ui/RnameBlkDlg.h"
#include "drawinglib/ui/TkcsDlg.h"

namespace drawinglib {

void RegisterResources(HINSTANCE module)
{
    CDockDialog::RegisterTemplate(module);
    CNewDirDlg::RegisterTemplate(module);
    CRnameBlkDlg::RegisterTemplate(module);
    CAddBlockDlg::RegisterTemplate(module);
    CInsertTypeDlg::RegisterTemplate(module);
    CTkcsDlg::RegisterTemplate(module);
    CDockPane::RegisterTemplate(module);
    CMyListView::RegisterTemplate(module);
}

}  // namespace drawinglib
