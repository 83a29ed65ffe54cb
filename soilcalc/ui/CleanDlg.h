#pragma once
// The clean-up dialog (2035 "图面清除"): eight earthwork categories kept in the dialog data store; "确认"
// erases the selected objects on the ticked categories' layers.
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"

class CCleanDlg : public CAcUiDialog {
public:
    enum { IDD = 2035, IDC_ALL = 2099, IDC_NONE = 2100 };
    CCleanDlg();
    static void RegisterTemplate(HINSTANCE module);

    // The layer names of the ticked categories, in the table's order.
    CStringArray m_layers;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnAll();
    afx_msg void OnNone();
    afx_msg void OnBox(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void Show();
    void Store();

    int m_ticked[8] = {};
};

void cmdCleanDrawing();  // K37_TMQC
