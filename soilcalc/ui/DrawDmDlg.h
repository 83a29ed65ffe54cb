#pragma once
// The section layout dialog (2051 "布置断面线"): base line (2125) or axis (2126), section spacing 221,
// sampling spacing 258, the left and right cross slopes 2051 / 2052 (axis mode only); kept in the dialog
// data store on OK.
#include "win/AcUiDialog.h"

struct SectionLayout {
    int mode = 0;  // 0 base line, 1 axis
    CString spacing = _T("20"), sampling = _T("2"), leftSlope = _T("0.0"), rightSlope = _T("0.0");
};

class CDrawDmDlg : public CAcUiDialog {
public:
    enum { IDD = 2051 };
    enum {
        IDC_BASE_LINE = 2125,
        IDC_AXIS = 2126,
        IDC_SPACING = 221,
        IDC_SAMPLING = 258,
        IDC_LEFT = 2051,
        IDC_RIGHT = 2052
    };
    CDrawDmDlg();
    static void RegisterTemplate(HINSTANCE module);

    SectionLayout m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnBaseLine();
    afx_msg void OnAxis();
    DECLARE_MESSAGE_MAP()

private:
    void SetMode(int mode);
};
