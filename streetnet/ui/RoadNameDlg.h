#pragma once
// CRoadNameDlg (dialog 2411 "道路名称"): the name, height, style and centre distance of a road-name label, and
// whether the characters follow the curve (the centre distance is editable only then). With the remember flag
// set (the default) it shows the stored texts and stores what it ends with (the check box is never stored).
#include "streetnet/StreetnetExport.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_ROADNAME = 2411;
constexpr int IDC_ROADNAME_NAME = 2427;
constexpr int IDC_ROADNAME_HEIGHT = 228;
constexpr int IDC_ROADNAME_STYLE = 229;
constexpr int IDC_ROADNAME_OFFSET = 230;
constexpr int IDC_ROADNAME_ALONG = 243;

class STREETNET_EXPORT CRoadNameDlg : public CAcUiDialog {
public:
    explicit CRoadNameDlg(CWnd* parent = nullptr, int remember = 1);

    CString m_strName = L"南京西路";
    CString m_strHeight = L"3.0";
    CString m_strOffset = L"0";
    CString m_strStyle = L"宋体";
    BOOL m_bAlong = FALSE;
    int m_remember;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAlongClicked();
    DECLARE_MESSAGE_MAP()
};

STREETNET_EXPORT void RegisterRoadNameResources(HINSTANCE module);
