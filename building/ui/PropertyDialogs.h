#pragma once
// The modal dialogs of the property edits: the building type (2222 "修改类型"), the floor label form
// (4224 "层显示", remembered in the dialog-value store) and the fill display switch (2188 "建筑填充开关").
#include "win/AcUiDialog.h"
#include "win/Resources.h"

class CBldTypeDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    // The building-type combo box, which the generation dialog shows too.
    static win::ControlTemplate TypeCombo(int x, int y);
    CBldTypeDlg();
    CString m_type = _T("住宅");

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CMendLayerDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    enum { kText = 0, kDots = 1 };
    CMendLayerDlg();
    CString m_textHeight = _T("3.0");
    CString m_radius = _T("1.0");
    int m_form = kText;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnText();
    afx_msg void OnDots();
    DECLARE_MESSAGE_MAP()

private:
    void ShowForm();
};

class CJzTcDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CJzTcDlg();
    int m_index = -1;
    CString m_category;
    int m_mode = 0;  // 0 blocks only, 1 patterns only, 2 both, 3 neither

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
