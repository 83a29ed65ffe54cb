#pragma once
// The modeless hatch chooser (2314 "地块填充"): four exclusive buttons for the fill K37_DKTC makes,
// "色块" 247 (solid, 0), "图案" 248 (pattern, 1), "两者" 249 (both, 2) and "不填充" 250 (none, 3). The
// option lives as long as the dialog, which lives until the plug-in is unloaded.
#include "win/AcUiDialog.h"

#define IDD_DKTC 2314
#define IDC_FILL_SOLID 247
#define IDC_FILL_PATTERN 248
#define IDC_FILL_BOTH 249
#define IDC_FILL_NONE 250

class CDkTcDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDkTcDlg();

    int m_option = 0;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSolid();
    afx_msg void OnPattern();
    afx_msg void OnBoth();
    afx_msg void OnNone();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int option);
};
