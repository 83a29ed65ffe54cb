#pragma once
// Dialog 2403 "沿线标注文字": the text written along a curve, its style and its height (not scaled by the
// drawing scale). The three fields are kept in the dialog data store.
#include "db/AcDbObjectId.h"
#include "win/AcUiDialog.h"

class CYxwzDlg : public CAcUiDialog {
public:
    enum { IDD = 2403 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CYxwzDlg(CWnd* parent = nullptr);

    int m_styleIndex = 0;
    CString m_height = L"3";
    CString m_content;
    AcDbObjectId m_styleId;
    CString m_styleName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickHeight();
    DECLARE_MESSAGE_MAP()
};
