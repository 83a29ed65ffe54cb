#pragma once
// The land-use code chooser (2732 "地块代号"): the code tree in tree control 489; OK or a double-click on an
// item gives the item's code ("没有选择中" without a selection, the dialog stays open).
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"

#define IDD_DKCODE 2732
#define IDC_CODE_TREE 489

class CDkCodeDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDkCodeDlg(CWnd* parent = nullptr);

    CString m_code;  // the chosen code

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTreeDblClick(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CTreeCtrl m_tree;
};
