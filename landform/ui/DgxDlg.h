#pragma once
// The contour palette (modeless 2028 "等高线"): interval (225) and current elevation (2015), the variant
// radios (2125 natural, 2126 design), and tool bar 2029 of nine tools of which the current one shows
// pressed. The first tool (32771) sends "k37_hzzrdgx" to the drawing; the palette changes nothing itself,
// and no command reads its fields.
#include "win/afxext.h"
#include "win/afxwin.h"

class CDgxDlg : public CDialog {
public:
    enum {
        IDD = 2028,
        IDR_TOOLBAR = 2029,
        IDC_INTERVAL = 225,
        IDC_ELEVATION = 2015,
        IDC_NATURAL = 2125,
        IDC_DESIGN = 2126,
        ID_FIRST_TOOL = 32771,
        ID_LAST_TOOL = 32780
    };
    CDgxDlg();
    static void RegisterTemplate(HINSTANCE module);
    // The tool index of a button's command id, −1 for an id without a button (32772).
    static int ToolIndexOf(UINT id);

    CString m_interval = _T("2.0");
    CString m_elevation = _T("10.0");
    int m_variant = 0;  // 0 natural, 1 design
    int m_tool = 0;     // 0 … 8
    CToolBar m_toolBar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTool(UINT id);
    afx_msg void OnNatural();
    afx_msg void OnDesign();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void RefreshButtons();
    void SetVariant(int variant);
};

// K37_DGX's palette: made on the first call, shown on every call; destroyed at unload.
void cmdShowContourPalette();
void DestroyContourPalette();
// The palette, null before the first K37_DGX of a load.
CDgxDlg* ContourPalette();
