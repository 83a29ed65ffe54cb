#pragma once
// The hedge dialog (206 "绿篱绘制"): spacing of the wavy outline, width and style (formal or natural, with
// its picture), then the centre lines picked ("选线") or drawn ("绘线").
#include "win/AcUiDialog.h"

class CLlhzDlg : public CAcUiDialog {
public:
    enum { IDD = 206 };
    enum {
        IDC_SPACING = 209,
        IDC_WIDTH = 210,
        IDC_PICTURE = 222,
        IDC_FORMAL = 266,
        IDC_NATURAL = 267,
        IDC_PICK_SPACING = 275,
        IDC_PICK_WIDTH = 277,
        IDC_DRAW = 282,
        IDC_SELECT = 299,
        IDB_FORMAL = 256,
        IDB_NATURAL = 257
    };
    CLlhzDlg();
    static void RegisterTemplate(HINSTANCE module);

    CString m_spacing = _T("0.5"), m_width = _T("2");
    int m_style = 0;
    int m_select = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnFormal();
    afx_msg void OnNatural();
    afx_msg void OnPickSpacing();
    afx_msg void OnPickWidth();
    afx_msg void OnSelect();
    afx_msg void OnDraw();
    DECLARE_MESSAGE_MAP()

private:
    void ShowStyle();
    void Finish(int select);

    int m_unitFlag = 1;
    CAcUiPickButton m_pickSpacing, m_pickWidth;
};
