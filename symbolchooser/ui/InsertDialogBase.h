#pragma once
// What the two 3D insertion dialogs share: fields kept in the dialog data store, the block picker over the
// library drawing, and the pick of a rotation on the drawing.
#include "symbolchooser/core/InsertFields.h"
#include "win/AcUiDialog.h"

namespace symbolchooser {

class CInsertDialogBase : public CAcUiDialog {
public:
    CInsertDialogBase(UINT templateId, bool withStoreys, CWnd* parent);

    InsertFields m_fields;
    CString m_drawingPath;  // the library drawing the blocks come from

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;  // "退出": the fields are stored, the dialog ends with OK
    void OnChooseBlock();
    void OnPickAngle();

    CAcUiPickButton m_pickButton;
    CAcUiSelectButton m_chooseButton;

private:
    bool m_withStoreys;
};

}  // namespace symbolchooser
