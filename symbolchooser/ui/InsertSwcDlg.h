#pragma once
// "插入三维车辆": drags references of a vehicle block of the library drawing until a drag is cancelled,
// and gives picked references the scale of the field ("修改").
#include "symbolchooser/ui/InsertDialogBase.h"

namespace symbolchooser {

class CInsertSwcDlg : public CInsertDialogBase {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CInsertSwcDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnInsert();
    void OnModify();
    DECLARE_MESSAGE_MAP()

    CAcUiSelectButton m_modifyButton;
};

}  // namespace symbolchooser
