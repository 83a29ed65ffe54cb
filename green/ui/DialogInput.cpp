/*
 * Lets a dialog step aside for a pick in the drawing and takes the answer back into its fields.
 * The controls are read before the dialog hides, so typed but unread entries are not lost when the
 * fields are written back.
 */
#include "green/ui/DialogInput.h"

#include "base/select/Selection.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "green/plan/SpeciesRows.h"
#include "win/AcUiDialog.h"

void PickLengthText(CAcUiDialog& dialog, const TCHAR* format, CString& text)
{
    dialog.UpdateData(TRUE);
    dialog.BeginEditorCommand();
    CString prompt;
    prompt.Format(format, text.GetString());
    ads_real value = 0.0;
    // A cancel or an empty answer leaves the text as it was. A distance of 3.14159 becomes "3.14".
    if (acedGetDist(nullptr, prompt, &value) == RTNORM) text.Format(_T("%0.2f"), value);
    dialog.CompleteEditorCommand();
    dialog.UpdateData(FALSE);
}

bool PickBlockReference(CAcUiDialog& dialog, AcDbObjectId& id, CString& blockName)
{
    dialog.UpdateData(TRUE);
    dialog.BeginEditorCommand();
    if (SelectEnt(id, _T("\n选择图块"), _T("INSERT"), _T("")) != RTNORM) {
        dialog.CancelEditorCommand();
        return false;
    }
    // Cleared first, so a reference that cannot be opened ends as a wrong selection and not with
    // the caller's old name.
    blockName.Empty();
    {
        AcDbObjectPointer<AcDbBlockReference> reference(id, AcDb::kForRead);
        if (reference.openStatus() == Acad::eOk) BlockNameOfRecord(reference->blockTableRecord(), blockName);
    }
    if (!blockName.IsEmpty()) return true;
    acutPrintf(_T("\n选择错误"));
    dialog.CancelEditorCommand();
    return false;
}

void TakeParentIcons(CAcUiDialog& dialog)
{
    CWnd* parent = dialog.GetParent();
    if (parent == nullptr) return;
    dialog.SetIcon(parent->GetIcon(TRUE), TRUE);
    dialog.SetIcon(parent->GetIcon(FALSE), FALSE);
}
