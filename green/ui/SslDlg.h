#pragma once
// Gravel and stepping-stone paths (224, mode 0 "碎石路", mode 1 "汀步路"): spacing, width, edge lines, the
// library block, then the centre polyline picked ("选择") or drawn ("绘制").
#include "win/AcUiDialog.h"

class CSslDlg : public CAcUiDialog {
public:
    enum { IDD = 224 };
    enum {
        IDC_SPACING = 209,
        IDC_WIDTH = 210,
        IDC_BLOCK = 212,
        IDC_LIBRARY = 215,
        IDC_EDGES = 216,
        IDC_STYLE_LABEL = 218,
        IDC_SPACING_LABEL = 220,
        IDC_PICK_WIDTH = 277,
        IDC_DRAW = 202
    };
    explicit CSslDlg(int mode);
    static void RegisterTemplate(HINSTANCE module);

    int m_mode;
    CString m_spacing = _T("0.15"), m_width = _T("1");
    int m_edges = 1;
    CString m_name, m_path;
    int m_draw = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPickWidth();
    afx_msg void OnLibrary();
    afx_msg void OnSelect();
    afx_msg void OnDraw();
    DECLARE_MESSAGE_MAP()

private:
    void Finish(int draw);
    CString LibraryFolder() const;

    CString m_gravelPath, m_gravelName, m_steppingPath, m_steppingName;
    int m_unitFlag = 1;
    CAcUiPickButton m_pickWidth;
};
