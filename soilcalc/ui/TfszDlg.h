#pragma once
// The soil balance settings (2050 "土方设置"): loosening and compaction factors, borrow and spoil volumes.
#include "soilcalc/ui/EarthworkSettings.h"
#include "win/afxwin.h"

class CTfszDlg : public CDialog {
public:
    enum { IDD = 2050 };
    enum { IDC_LOOSE = 205, IDC_COMPACT = 2053, IDC_BORROW = 2056, IDC_SPOIL = 2057 };
    CTfszDlg();
    static void RegisterTemplate(HINSTANCE module);

    SoilSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// K37_TFSZ: the module's four soil settings through the dialog; kept only on OK.
void cmdSoilSettings();
