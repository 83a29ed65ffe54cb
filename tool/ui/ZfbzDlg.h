#pragma once
// Dialog 5208 "做法标注": the lines of a construction note (one multi-line field), their style and height,
// and where the texts sit ("文字在线端" 0, "文字在线上" 1). K37_OBJEDIT opens it with the remember flag 0,
// where the content comes from the lines given and the dialog data store is neither read nor written.
#include "db/AcDbObjectId.h"
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CZfbzDlg : public CAcUiDialog {
public:
    enum { IDD = 5208 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CZfbzDlg(CWnd* parent = nullptr);

    CString m_content;
    int m_styleIndex = 0;
    CString m_height = L"3.0";
    CStringArray m_lines;
    int m_textPosition = 0;
    AcDbObjectId m_styleId;
    int m_remember = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAtLineEnd();
    afx_msg void OnOnLine();
    afx_msg void OnSpecial(UINT id);
    afx_msg void OnPickText();
    DECLARE_MESSAGE_MAP()

private:
    CToolBar m_toolbar;
    CImageList m_images;
};

// The non-empty lines of a multi-line field's text (lines end with "\r\n" or "\n").
void NonEmptyLines(const CString& content, CStringArray& lines);
