#pragma once
// The indicator-style chooser (2738 "选择指标块形式"): the styles of Sys\customer\地块\指标样式 in list 307
// with a preview over the frame 575; "确定" needs a chosen style ("请选择块名"), a double-click chooses
// and closes, "编辑块样式" 520 closes and opens the style drawing for editing.
#include <memory>

#include "win/AcUiDialog.h"

#define IDD_SLTZBK 2738
#define IDC_STYLE_LIST 307
#define IDC_STYLE_FRAME 575
#define IDC_STYLE_PREVIEW 576
#define IDC_STYLE_EDIT 520

class CGsPreviewCtrl;

class CSltZbkDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    explicit CSltZbkDlg(const CString& style, CWnd* parent = nullptr);
    ~CSltZbkDlg() override;

    CString m_style;  // the chosen style

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelectStyle();
    afx_msg void OnChooseStyle();
    afx_msg void OnEditStyle();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* List() { return static_cast<CListBox*>(GetDlgItem(IDC_STYLE_LIST)); }
    void Preview();
    // The selected row's style becomes the choice; false without a non-empty selection.
    bool TakeSelectedStyle();

    std::unique_ptr<CGsPreviewCtrl> m_preview;
};
