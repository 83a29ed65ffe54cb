#pragma once
// Dialog 5250 "图名标注": title and scale text of a drawing title, their styles and heights, the layout
// ("传统" 0, "国际" 1) and whether the scale text shows. K37_OBJEDIT opens it with the remember flag 0, where
// the dialog data store is neither read nor written and the caller gives the values.
#include "sys/AfxColl.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CTmbzDlg : public CAcUiDialog {
public:
    enum { IDD = 5250 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CTmbzDlg(CWnd* parent = nullptr);

    int m_titleStyleIndex = 0;
    int m_scaleStyleIndex = 0;
    CString m_title;
    CString m_scaleText = L"1:1000";
    int m_showScale = 1;
    CStringArray m_styleNames;
    CString m_titleHeight = L"7.0";
    CString m_scaleHeight = L"3.0";
    CString m_titleStyleName;
    CString m_scaleStyleName;
    int m_titleType = 0;
    int m_remember = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTraditional();
    afx_msg void OnInternational();
    afx_msg void OnShowScale();
    afx_msg void OnPickTitleHeight();
    afx_msg void OnPickScaleHeight();
    afx_msg void OnSpecial(UINT id);
    afx_msg void OnPickText();
    DECLARE_MESSAGE_MAP()

private:
    void EnableScaleControls();

    CToolBar m_toolbar;
    CImageList m_images;
};

// The scale text of a drawing scale factor: "1:%d" of its integer part, "%d:1" of the reciprocal below 1.
CString ScaleTextOf(double drawScale);
