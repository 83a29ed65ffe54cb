#pragma once
// The pergola dialog (2214 "绘制花架"): full width and slat spacing with pick buttons, single line, regular or
// one-by-one slats; "绘线" (the default button) draws a guide, "选线" picks one. The lengths follow the
// drawing unit; all but the single-line switch are remembered.
#include "building/ui/SiteDialogs.h"

class CDrawHjDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDrawHjDlg(CWnd* parent = nullptr);
    CString m_height = _T("3");
    CString m_width = _T("2");
    CString m_spacing = _T("0.6");
    int m_singleLine = 0;
    int m_layout = 0;
    int m_drawGuide = 1;
    int m_inMetres = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRegular();
    afx_msg void OnOneByOne();
    afx_msg void OnPickWidth();
    afx_msg void OnPickSpacing();
    afx_msg void OnDrawGuide();
    afx_msg void OnPickGuide();
    DECLARE_MESSAGE_MAP()

private:
    void PickDistance(CString& text, const ACHAR* format);
    void Close(int drawGuide);
};
