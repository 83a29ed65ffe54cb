#pragma once
// The flat roof dialog (2215 "布置平屋顶"): slab thickness, eave width and parapet height as typed,
// remembered under "屋顶厚度", "挑檐宽度" and "女儿墙高度".
#include "building/ui/SiteDialogs.h"

class CDrawPwdDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CDrawPwdDlg();
    CString m_thickness = _T("0.5");
    CString m_eave = _T("0.5");
    CString m_parapet = _T("1.1");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
