#pragma once
// "编码重排" (2569, K37_BMCP): the attribute tag, the first value and the mode; "批量选择" runs the mode over
// picked labels, "折线选择" over the labels along a drawn line. The dialog stays open until "取消"; its three
// fields are kept in the dialog data store at every run.
#include "win/AcUiDialog.h"

#define IDD_ORDERCODE 2569
#define IDC_OC_TAG 595
#define IDC_OC_FIRST 599
#define IDC_OC_NUMBER 247
#define IDC_OC_SAME 248
#define IDC_OC_PREFIX 249
#define IDC_OC_SUFFIX 250
#define IDC_OC_PICK 601
#define IDC_OC_LINE 600

class COrderCodeDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit COrderCodeDlg(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPick();
    afx_msg void OnLine();
    DECLARE_MESSAGE_MAP()

private:
    void Keep();

    CString m_tag;
    CString m_first = _T("A-01");
    int m_mode = 0;
};
