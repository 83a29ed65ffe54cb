#pragma once
// The new name of a block ("修改块名"): refused when blank or already used.
#include "win/AcUiDialog.h"
#include "sys/AfxColl.h"

namespace drawinglib {

class CRnameBlkDlg : public CAcUiDialog {
public:
    // Its template, registered under the module.
    static void RegisterTemplate(HINSTANCE module);
    explicit CRnameBlkDlg(CWnd* parent = nullptr);

    CString m_newName;
    CString m_oldName;
    CStringArray m_namesInUse;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    afx_msg void OnNameChange();
    DECLARE_MESSAGE_MAP()
};

}  // namespace drawinglib
