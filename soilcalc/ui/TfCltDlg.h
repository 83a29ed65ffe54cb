#pragma once
// The earthwork calculation of a region (204 "土方计算"): "计算" computes the chosen region and shows its
// cut, fill and their difference; "调整设计标高" raises every design elevation of the region's corner
// blocks by the increment and keeps the running total. Nothing is stored.
#include "ge/AcArray.h"
#include "win/AcUiDialog.h"
#include "win/AfxCtrls.h"

class CTfCltDlg : public CAcUiDialog {
public:
    enum { IDD = 204 };
    enum {
        IDC_REGION = 209,
        IDC_INCREMENT = 213,
        IDC_TOTAL = 216,
        IDC_CUT = 206,
        IDC_FILL = 2018,
        IDC_PERCENT = 2019,
        IDC_PROGRESS = 2164,
        IDC_CALCULATE = 208,
        IDC_ADJUST = 211
    };
    explicit CTfCltDlg(const AcArray<int>& numbers);
    static void RegisterTemplate(HINSTANCE module);

    int m_number = 0;
    CString m_increment = _T("3.00"), m_total = _T("0.00");
    CString m_cut, m_fill, m_percent;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnRegionChange();
    afx_msg void OnIncrementChange();
    afx_msg void OnCalculate();
    afx_msg void OnAdjust();
    DECLARE_MESSAGE_MAP()

private:
    AcArray<int> m_numbers;
    CProgressCtrl m_progress;
};

// K37_TFJS: the calculation dialog over the drawing's regions.
void cmdCalculateEarthwork();
