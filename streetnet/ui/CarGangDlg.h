#pragma once
// CCarGangDlg (dialog 2519 "道路车港"): the four dimensions of a bus bay as texts, which the caller converts
// and hands to the bay. With the remember flag set (the default) it shows the stored values and stores what
// it ends with; with 0 it shows the values it was given and stores nothing.
#include "streetnet/StreetnetExport.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_CARGANG = 2519;
constexpr UINT IDB_CARGANG_SKETCH = 201;
constexpr int IDC_CARGANG_L1 = 210;
constexpr int IDC_CARGANG_L2 = 211;
constexpr int IDC_CARGANG_L3 = 212;
constexpr int IDC_CARGANG_WIDTH = 213;

class STREETNET_EXPORT CCarGangDlg : public CAcUiDialog {
public:
    explicit CCarGangDlg(CWnd* parent = nullptr, int remember = 1);

    CString m_strL1 = L"5.0";
    CString m_strL2 = L"10.0";
    CString m_strL3 = L"5.0";
    CString m_strWidth = L"3.0";
    int m_remember;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// The dialog template and its sketch, registered under the module (the application frame calls it at load).
void RegisterCarGangResources(HINSTANCE module);
