#pragma once
// Dialog 2283 "绘制图框": the standard-frame or user-frame page in place of placeholder 329, the drawing
// scale 1:N and paper space. The frame kind is kept in the dialog's data store under "类型".
#include "win/AcUiDialog.h"

class CTkhzDlg : public CAcUiDialog {
public:
    enum { IDD = 2283 };
    explicit CTkhzDlg(CWnd* parent = nullptr);

    int paperSpace;
    CString scaleText;
    int frameKind;  // 0 standard, 1 user
    int cancelled;  // set by the dialog's own "取消"
    CString savedScale;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnCancelButton();
    afx_msg void OnSwitchKind();
    afx_msg void OnPaperSpace();
    DECLARE_MESSAGE_MAP()

private:
    void RestoreKind();
    void SaveKind();
    void ShowFramePage();
    void ReleasePreviews();
    // TILEMODE back to its value at opening: the paper-space box changes it at once.
    void RestoreTileMode();

    int m_openingTileMode = 1;
};
