/*
 * Holds the two dialog pointers and tears the dialogs down, nulling each pointer so that a second
 * call finds nothing to do.
 */
#include "green/module/GreenModule.h"

#include "win/AcUiDialog.h"

CAdUiBaseDialog* g_pDimTreeDlg = nullptr;
CAdUiBaseDialog* g_pSzsfDlg = nullptr;

namespace {

void CloseDialog(CAdUiBaseDialog*& dialog)
{
    if (!dialog) return;
    // The object can outlive its window, so the handle is tested first.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

}  // namespace

void CloseGreenDialogs()
{
    CloseDialog(g_pDimTreeDlg);
    CloseDialog(g_pSzsfDlg);
}
