/*
 * Closes the two modeless windows and creates or deletes the document reactor, nulling each
 * pointer so that a repeated call does nothing.
 */
#include "parcel/module/ParcelModule.h"

#include "parcel/module/DocData.h"
#include "win/AcUiDialog.h"

CAdUiBaseDialog* g_pComponentInsertDlg = nullptr;
CAdUiBaseDialog* g_pDkTcDlg = nullptr;

namespace {

ShInputPointReactor* g_pDocReactor = nullptr;

void CloseDialog(CAdUiBaseDialog*& dialog)
{
    if (!dialog) return;
    // The window, if one was created, goes before its object; the reference parameter lets the
    // caller's global be nulled.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

}  // namespace

namespace parcelmodule {

void CloseDialogs()
{
    CloseDialog(g_pDkTcDlg);
    CloseDialog(g_pComponentInsertDlg);
}

void CreateDocumentReactor()
{
    if (g_pDocReactor == nullptr) g_pDocReactor = new ShInputPointReactor(true);
}

void DeleteDocumentReactor()
{
    delete g_pDocReactor;
    g_pDocReactor = nullptr;
}

}  // namespace parcelmodule
