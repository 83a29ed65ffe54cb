#pragma once
// The modeless tree-scaling dialog (1253 "树种缩放"): one tree dragged to a radius (optionally every tree of
// its species by the same factor) or a selection given one crown diameter. Its mode buttons start the
// matching command; it is made once and hidden between commands.
#include "win/AcUiDialog.h"

class CSzsfDlg : public CAcUiDialog {
public:
    enum { IDD = 1253 };
    enum { IDC_SINGLE = 266, IDC_MULTIPLE = 267, IDC_SAME_SPECIES = 297, IDC_DIAMETER = 298, IDC_PICK = 299 };
    CSzsfDlg();
    static void RegisterTemplate(HINSTANCE module);

    // The diameter text into the drawing's unit, then the controls and their enabling.
    void AdjustUnits();
    // The controls into the fields.
    void ReadControls();

    int m_mode = 0;
    int m_sameSpecies = 1;
    CString m_diameter = _T("10");
    int m_unitFlag = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSingle();
    afx_msg void OnMultiple();
    afx_msg void OnPick();
    DECLARE_MESSAGE_MAP()

private:
    void EnableByMode();
    void StartMode(int mode, const TCHAR* command);
};

// Makes the dialog on first use, shows it and adjusts its units.
CSzsfDlg* ShowScalingDialog();