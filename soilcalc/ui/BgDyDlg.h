#pragma once
// The elevation definition (2036 "标高定义"): target tab (自然标高 / 设计标高), eight methods with their
// parameters, a region or a pick of corner blocks, and the run button; it stays open until "退出(&C)".
#include "soilcalc/regions/ElevationDefinition.h"
#include "win/AcUiDialog.h"

// The parameter texts as the dialog edits and stores them; the method and the region choice.
struct BgDyFields {
    CString uniform = _T("0"), raise = _T("0");
    CString angle1 = _T("0"), slope1 = _T("0.0"), angle2 = _T("90"), slope2 = _T("0.0");
    CString x[4] = {_T("0.000"), _T("0.000"), _T("0.000"), _T("0.000")};
    CString y[4] = {_T("0.000"), _T("0.000"), _T("0.000"), _T("0.000")};
    CString z[4] = {_T("0.000"), _T("0.000"), _T("0.000"), _T("0.000")};
    int selectRegion = 1;
    int method = 0;

    // The method with the texts read as numbers (each text's leading number, 0 when it has none).
    ElevationMethod Method(bool natural) const;
    // Whether every text reads as a finite number: one beyond the doubles ("1e400") would write no elevation.
    bool Finite() const;
    // The stored key of each text, in the order of the dialog's table.
    template <typename F>
    void ForEachKey(F f)
    {
        f(_T("统一标高"), uniform);
        f(_T("增减高度"), raise);
        f(_T("方向角度1"), angle1);
        f(_T("坡度1"), slope1);
        f(_T("方向角度2"), angle2);
        f(_T("坡度2"), slope2);
        for (int i = 0; i < 4; ++i) {
            CString n;
            n.Format(_T("%d"), i + 1);
            f(_T("横坐标") + n, x[i]);
            f(_T("纵坐标") + n, y[i]);
            f(_T("高度") + n, z[i]);
        }
    }
};

// The parameter controls a method enables.
const AcArray<int>& EnabledControls(int method);

class CBgDydlg : public CAcUiDialog {
public:
    enum { IDD = 2036 };
    enum {
        IDC_TAB = 2158,
        IDC_SELECT_REGION = 2155,
        IDC_REGION = 2156,
        IDC_RUN = 2122,
        IDC_PICK_DIRECTION1 = 2153,
        IDC_PICK_DIRECTION2 = 2014,
        IDC_PICK_POINT1 = 2154,
        IDC_PICK_POINT2 = 215,
        IDC_PICK_POINT3 = 216,
        IDC_PICK_POINT4 = 217
    };
    CBgDydlg();
    static void RegisterTemplate(HINSTANCE module);

    BgDyFields m_fields;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetMethod(int method);
    void OnSelectRegion();
    void PickPoint(int index);
    void PickDirection(int index);
    void OnRun();
    void RunOnPick(const ElevationMethod& method);
    void RunOnRegion(const ElevationMethod& method);

    AcDbObjectIdArray m_regionIds;
    AcArray<int> m_regionNumbers;
    int m_region = 0;
};

// K37_BGJS: the dialog, modal, until it is left.
void cmdDefineElevations();
