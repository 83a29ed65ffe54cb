#pragma once
// The colonnade dialog (2210 "绘制柱廊"): grid or one-by-one mode, rectangle or circle, height, rows,
// columns and the two spacings (with pick buttons), remembered in the value store; the three lengths follow
// the drawing unit.
#include "building/ui/SiteDialogs.h"

class CDrawZlDlg : public CSiteSymbolDlg {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDrawZlDlg(CWnd* parent = nullptr);
    int m_mode = 0;
    int m_shape = 0;
    CString m_height = _T("3");
    int m_rows = 4;
    int m_columns = 4;
    CString m_rowSpacing = _T("10");
    CString m_columnSpacing = _T("10");
    int m_inMetres = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnShapeChange();
    afx_msg void OnModeChange();
    afx_msg void OnPickRowSpacing();
    afx_msg void OnPickColumnSpacing();
    DECLARE_MESSAGE_MAP()

private:
    void EnableGridFields();
    void PickSpacing(CString& text);
};
