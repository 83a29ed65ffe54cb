#pragma once
// Stepped paths (227): road width, number of treads, tread and landing width, then the centre line picked
// ("选择") or drawn ("绘制").
#include "win/AcUiDialog.h"

class CTjlDlg : public CAcUiDialog {
public:
    enum { IDD = 227 };
    enum {
        IDC_ROAD_WIDTH = 223,
        IDC_TREADS = 224,
        IDC_TREAD_WIDTH = 225,
        IDC_LANDING = 226,
        IDC_PICK_ROAD = 279,
        IDC_PICK_TREAD = 280,
        IDC_PICK_LANDING = 281,
        IDC_DRAW = 282
    };
    CTjlDlg();
    static void RegisterTemplate(HINSTANCE module);

    CString m_roadWidth = _T("3"), m_treadWidth = _T("0.4"), m_landing = _T("1.8");
    int m_treads = 18;
    int m_draw = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPickRoad();
    afx_msg void OnPickTread();
    afx_msg void OnPickLanding();
    afx_msg void OnSelect();
    afx_msg void OnDraw();
    DECLARE_MESSAGE_MAP()

private:
    void Finish(int draw);

    int m_unitFlag = 1;
    CAcUiPickButton m_pickRoad, m_pickTread, m_pickLanding;
};
