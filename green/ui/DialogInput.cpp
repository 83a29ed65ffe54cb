#include "green/ui/DialogInput.h"

#include "ed/acedads.h"
#include "win/AcUiDialog.h"

void PickLengthText(CAcUiDialog& dialog, const TCHAR* format, CString& text)
{
    dialog.UpdateData(TRUE);
    dialog.BeginEditorCommand();
    CString prompt;
    prompt.Format(format, text.GetString());
    ads_real value = 0.0;
    if (acedGetDist(nullptr, prompt, &value) == RTNORM) text.Format(_T("%0.2f"), value);
    dialog.CompleteEditorCommand();
    dialog.UpdateData(FALSE);
}

void TakeParentIcons(CAcUiDialog& dialog)
{
    CWnd* parent = dialog.GetParent();
    if (parent == nullptr) return;
    dialog.SetIcon(parent->GetIcon(TRUE), TRUE);
    dialog.SetIcon(parent->GetIcon(FALSE), FALSE);
}
