#pragma once
// The grid layout dialog (2058 "布置土方网格"): orthogonal (2125) or oblique (2126) grid, the two spacings,
// the two angles in degrees and the alignment point; picks for the angles and the point. Nothing is stored.
#include "soilcalc/regions/PolygonGrid.h"
#include "win/AcUiDialog.h"

// What the dialog's texts mean; the model the dialog drives.
struct TfwgFields {
    int mode = 0;  // 0 orthogonal: the vertical angle follows the horizontal one + 90
    CString horizontalDistance = _T("20"), verticalDistance = _T("20");
    CString horizontalAngle = _T("0.0"), verticalAngle = _T("90");
    double x = 0, y = 0;

    // The vertical angle "%0.3f" of horizontal + 90 in the orthogonal mode.
    void FollowHorizontal();
    // The frame; false (with the reason) for a spacing not above 0, a value beyond the doubles ("1e400") or
    // parallel directions.
    bool Frame(GridFrame& frame, CString& reason) const;
};

class CTfwgDlg : public CAcUiDialog {
public:
    enum { IDD = 2058 };
    enum {
        IDC_ORTHOGONAL = 2125,
        IDC_OBLIQUE = 2126,
        IDC_AUTOMATIC = 2127,
        IDC_VDIST = 2053,
        IDC_HDIST = 2054,
        IDC_HANGLE = 2052,
        IDC_VANGLE = 2051,
        IDC_X = 2056,
        IDC_Y = 2055,
        IDC_PICK_HANGLE = 2013,
        IDC_PICK_VANGLE = 2014,
        IDC_PICK_POINT = 214,
        IDC_CLIP = 2162
    };
    CTfwgDlg();
    static void RegisterTemplate(HINSTANCE module);

    TfwgFields m_fields;
    GridFrame m_frame;  // valid after OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnOrthogonal();
    afx_msg void OnOblique();
    afx_msg void OnAutomatic();
    afx_msg void OnHorizontalAngleChange();
    afx_msg void OnPickHorizontalAngle();
    afx_msg void OnPickVerticalAngle();
    afx_msg void OnPickPoint();
    DECLARE_MESSAGE_MAP()

private:
    void SetMode(int mode);
    void PickAngle(const ACHAR* prompt, CString& field);
    bool m_exchanging = false;
};
