#pragma once
// Trees along a line (2549 "沿线布树"): circles or a tree block, spacing, offset and crown diameter, then
// curves picked one after another or one line drawn.
#include "green/plan/TreesAlongLine.h"
#include "win/AcUiDialog.h"

class CYxbsDlg : public CAcUiDialog {
public:
    enum { IDD = 2549 };
    enum {
        IDC_CIRCLES = 266,
        IDC_TREES = 267,
        IDC_NAME = 261,
        IDC_OFFSET = 270,
        IDC_SPACING = 209,
        IDC_DIAMETER = 262,
        IDC_PICK_SPACING = 275,
        IDC_PICK_OFFSET = 276,
        IDC_LIBRARY = 271,
        IDC_CURRENT = 272,
        IDC_PICK_LINES = 217,
        IDC_DRAW_LINE = 202
    };
    CYxbsDlg();
    static void RegisterTemplate(HINSTANCE module);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnCircles();
    afx_msg void OnTrees();
    afx_msg void OnPickSpacing();
    afx_msg void OnPickOffset();
    afx_msg void OnLibrary();
    afx_msg void OnCurrent();
    afx_msg void OnPickLines();
    afx_msg void OnDrawLine();
    DECLARE_MESSAGE_MAP()

private:
    void EnableByKind();
    // The settings of the fields; false (with a message box) when the spacing is not above 0.
    bool Settings(TreeRowSettings& settings);

    int m_kind = 0;
    CString m_name, m_offset = _T("1.0"), m_spacing = _T("7.0"), m_diameter = _T("5.0"), m_drawingPath;
    int m_unitFlag = 1;
    CAcUiPickButton m_pickSpacing, m_pickOffset;
};

// K37_YXBS: the dialog between the module's resources.
void cmdTreesAlongLine();
