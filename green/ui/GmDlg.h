#pragma once
// Shrubs (239 "绘制灌木"): the kind, which decides the hatch, and the spacing of the outline's points.
#include "win/AcUiDialog.h"

class CGmDlg : public CAcUiDialog {
public:
    enum { IDD = 239 };
    enum { IDC_KIND = 252, IDC_SPACING = 209, IDC_PICTURE = 255, IDB_PREVIEW = 240 };
    CGmDlg();
    static void RegisterTemplate(HINSTANCE module);

    int m_kind = 0;
    CString m_spacing = _T("1");
    int m_unitFlag = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowPreview();
};
