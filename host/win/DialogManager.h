#pragma once
// Dialogs built from templates declared in code (win/Resources.h), for the class library's CDialog.
#include "win/Resources.h"

namespace win {

// Creates the dialog window (hidden) and its controls with the template's font and initial list items.
HWND CreateDialogFromTemplate(const DialogTemplate& dialog, HWND parent, DLGPROC proc, LPARAM init);
// Sends WM_INITDIALOG and gives the focus to the first tab stop when the dialog answers TRUE.
void StartDialog(HWND dialog, LPARAM init);
// Whether EndDialog was called (or the dialog is gone), and with which result.
bool DialogEnded(HWND dialog, INT_PTR* result);
void ResetDialogEnd(HWND dialog);
UINT DialogTemplateId(HWND dialog);
void SetDialogMessageResult(HWND dialog, LONG_PTR result);
// Deletes the font the dialog made from its template (after the dialog is destroyed).
void FreeDialogFont(HWND dialog);

}  // namespace win
