/*
 * Hands one module handle to the dialogs' own registration functions in turn, and dresses an
 * opening dialog from its parent window.
 */
#include "vertical/ui/VerticalResources.h"

#include "vertical/ui/DrawPsgDlg.h"
#include "vertical/ui/DrawSyHdmDlg.h"
#include "vertical/ui/RoadPanels.h"
#include "vertical/ui/RoadZhDlg.h"
#include "win/AfxWnd.h"

void RegisterVerticalResources(HINSTANCE module)
{
    RegisterRoadZhResources(module);
    RegisterRoadPanelResources(module);
    RegisterDrawPsgResources(module);
    RegisterDrawSyHdmResources(module);
}

void TakeParentLook(CWnd& dialog)
{
    // Without a parent the dialog's icons stay as they were, but it is still centred.
    if (CWnd* pParent = dialog.GetParent()) {
        dialog.SetIcon(pParent->GetIcon(TRUE), TRUE);
        dialog.SetIcon(pParent->GetIcon(FALSE), FALSE);
    }
    dialog.CenterWindow();
}
