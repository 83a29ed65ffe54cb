#pragma once
// Dialog 253 "标注单行文字": the content (with the text history), text style, alignment, angle, height,
// background mask and continuous placement of the masked-text command, with a toolbar of special characters
// and markup. K37_OBJEDIT opens it in edit mode, where the dialog data store is neither read nor written.
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CDhwzDlg : public CAcUiDialog {
public:
    enum { IDD = 253 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CDhwzDlg(CWnd* parent = nullptr);

    int m_alignIndex = 0;
    CString m_angle = L"0";
    CString m_content;
    int m_continuous = 1;
    int m_styleIndex = 0;
    CString m_height = L"3.0";
    int m_mask = 0;
    CString m_styleName;
    CStringArray m_styleNames;
    int m_editMode = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPickAngle();
    afx_msg void OnPickHeight();
    afx_msg void OnSpecial(UINT id);
    afx_msg void OnPickText();
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void LoadStore();
    void SaveStore();
    CComboBox* ContentBox() { return static_cast<CComboBox*>(GetDlgItem(219)); }

    CToolBar m_toolbar;
    CImageList m_images;
};
