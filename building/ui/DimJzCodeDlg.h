#pragma once
// The building number dialog (2225 "建筑编号"): the number text, whether it is circled and its text height,
// offered again from the dialog-value store ("编号", "圆圈", "高度").
#include "win/AcUiDialog.h"

class CDimJzCodeDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDimJzCodeDlg();
    CString m_number = _T("1#楼");
    int m_circle = 0;
    CString m_textHeight = _T("3.0");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
