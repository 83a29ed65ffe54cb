#pragma once
// What the two 3D insertion dialogs share: fields kept in the dialog data store, the block picker over the
// library drawing, and the pick of a rotation on the drawing.
#include "symbolchooser/core/InsertFields.h"
#include "win/AcUiDialog.h"
#include "win/Resources.h"

namespace symbolchooser {

class CInsertDialogBase : public CAcUiDialog {
public:
    CInsertDialogBase(UINT templateId, bool withStoreys, CWnd* parent);

    InsertFields m_fields;
    CString m_drawingPath;  // the library drawing the blocks come from

protected:
    // The frame of a 3D dialog (136 units wide) with its "参数设置" group; the caller adds the rows and buttons.
    static win::DialogTemplate InsertTemplate(UINT id, const wchar_t* caption, int height, int groupHeight);
    // One row of the "参数设置" group at height y: a label, an edit and, when buttonId is not 0, the small
    // owner-drawn button beside the edit.
    static void AddParameterRow(win::DialogTemplate& dialog, const wchar_t* label, int editId, int y, int buttonId = 0,
                                const wchar_t* buttonText = L"");
    static void AddInsertButtons(win::DialogTemplate& dialog, int y);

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
