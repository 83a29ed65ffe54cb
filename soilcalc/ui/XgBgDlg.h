#pragma once
// The modeless corner-elevation dialog (2060 "修改标高"): target natural (2125)
// or design (210), the value (2051) and the shift mode (2166). It keeps the
// focus only while the mouse is over it.
#include "soilcalc/core/CornerElevation.h"
#include "win/AcUiDialog.h"

class CXgBgDlg : public CAdUiBaseDialog {
public:
    enum { IDD = 2060 };
    enum { IDC_NATURAL = 2125, IDC_DESIGN = 210, IDC_VALUE = 2051, IDC_SHIFT = 2166 };
    CXgBgDlg();
    // The dialog's resource among the module's own.
    static void RegisterTemplate(HINSTANCE module);

    // The fields as the command uses them (each text's leading number, 0 when it has none).
    CornerElevationEdit Edit() const;

    int m_target = CornerElevationEdit::kDesign;
    CString m_value = _T("0.0");
    int m_shift = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnNatural();
    afx_msg void OnDesign();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void CheckTarget();
};

// Destroys the modeless dialog (its window when there is one, and the object).
void CloseModelessDialog();
