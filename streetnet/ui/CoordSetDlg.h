#pragma once
// CCoordSetDlg (dialog 2709 "坐标标注设置"): the settings of coordinate labels: decimals, cross, automatic
// update, the fixed leader angle, letters, separator and coordinate system. With the load flag set (the default)
// the stored values replace the given ones and OK stores them; the hide flag hides the fixed-angle controls.
#include "streetnet/StreetnetExport.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_COORDSET = 2709;
constexpr int IDC_COORD_AUTOUPDATE = 210;
constexpr int IDC_COORD_FIXANGLE = 212;
constexpr int IDC_COORD_DECIMALS = 218;
constexpr int IDC_COORD_ARROW = 219;
constexpr int IDC_COORD_XY = 220;
constexpr int IDC_COORD_AB = 221;
constexpr int IDC_COORD_SEP_NONE = 222;
constexpr int IDC_COORD_SEP_COLON = 225;
constexpr int IDC_COORD_ANGLE = 257;
constexpr int IDC_COORD_WORLD = 258;
constexpr int IDC_COORD_USER = 259;

class STREETNET_EXPORT CCoordSetDlg : public CAcUiDialog {
public:
    explicit CCoordSetDlg(CWnd* parent = nullptr);

    int m_nDecimals = 3;
    int m_nCross = 0;
    BOOL m_bAutoUpdate = FALSE;
    BOOL m_bFixedAngle = FALSE;
    CString m_strAngle = L"45";
    int m_nLetters = 0;
    int m_nSeparator = 2;
    int m_nCoordSystem = 0;
    int m_bLoad = 1;
    int m_bHideAngle = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLetters(UINT id);
    afx_msg void OnSeparator(UINT id);
    afx_msg void OnCoordSystem(UINT id);
    afx_msg void OnFixedAngle();
    afx_msg void OnAutoUpdate();
    DECLARE_MESSAGE_MAP()

private:
    void syncRadios();
};

void RegisterCoordSetResources(HINSTANCE module);
