#pragma once
// "图例制表" (219, K37_TLZB): the legend table's column count, heights, scale and grouping, each kept in the
// dialog data store; "绘制" takes the fields and closes, "退出" cancels.
#include "win/AcUiDialog.h"

#define IDD_PARCEL_TLZB 219
#define IDC_TL_DRAW 314
#define IDC_TL_COLUMNS 315
#define IDC_TL_TITLETEXT 316
#define IDC_TL_GROUP 317
#define IDC_TL_TEXT 318
#define IDC_TL_TITLE 319
#define IDC_TL_CELL 320
#define IDC_TL_SCALE 322

class CParcelTlZbDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CParcelTlZbDlg(CWnd* parent = nullptr);

    int m_columns = 1;
    CString m_titleHeight = _T("10");
    CString m_titleTextHeight = _T("4.5");
    CString m_cellHeight = _T("6");
    CString m_textHeight = _T("3");
    CString m_scale = _T("1");
    int m_group = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDraw();
    DECLARE_MESSAGE_MAP()
};
