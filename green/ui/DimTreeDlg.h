#pragma once
// The modeless tree-label dialog (1252 "树木标注"): the plotted text height, single or chain labels and the
// cross marks of a chain. Its mode buttons start the matching command; it is made once and hidden between
// commands.
#include "win/AcUiDialog.h"

class CDimTreeDlg : public CAcUiDialog {
public:
    enum { IDD = 1252 };
    enum { IDC_HEIGHT = 288, IDC_SINGLE = 266, IDC_SEVERAL = 267, IDC_CHAIN = 268, IDC_CROSSES = 291 };
    CDimTreeDlg();
    static void RegisterTemplate(HINSTANCE module);

    // The controls into the fields.
    void ReadControls();
    // The text height in drawing units: the plotted height read back from the dialog times the drawing scale.
    // A height that is no finite number leaves the last finite one in use.
    double TextHeight();
    // False when the plotted height read back is no finite number.
    bool HeightIsFinite();

    int m_mode = 0;  // 0 single, 2 chain (1, several, is not offered)
    int m_crosses = 0;
    CString m_height = _T("3.0");

protected:
    double m_usedHeight = 0.0;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSingle();
    afx_msg void OnChain();
    DECLARE_MESSAGE_MAP()

private:
    void EnableByMode();
    void StartMode(int mode, const TCHAR* command);
};

// Makes the dialog on first use (no parent) and shows it.
CDimTreeDlg* ShowTreeLabelDialog();
