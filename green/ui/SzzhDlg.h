#pragma once
// Plan-tree conversion (250 "平面树转换"): where the species name of the converted blocks comes from, one
// typed name, the block name or the block's first text.
#include "win/AcUiDialog.h"

class CSzzhDlg : public CAcUiDialog {
public:
    enum { IDD = 250 };
    enum { IDC_UNIFIED = 266, IDC_BLOCK_NAME = 267, IDC_BLOCK_TEXT = 268, IDC_NAME = 261 };
    CSzzhDlg();
    static void RegisterTemplate(HINSTANCE module);

    int m_mode = 1;
    CString m_name;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnMode();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode();
};
