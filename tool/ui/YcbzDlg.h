#pragma once
// Dialog 2542 "引出标注": upper and lower text (each with its history), text style and height, the marker's
// style and size, and "多点共线" for extra leader points. K37_OBJEDIT opens it with the remember flag 0, where
// button 366 "增加引注点" adds leader points to the note being edited and nothing persists.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CYcbzDlg : public CAcUiDialog {
public:
    enum { IDD = 2542 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    explicit CYcbzDlg(CWnd* parent = nullptr);

    int m_styleIndex = -1;
    CString m_arrowSize = L"7.0";
    int m_arrowStyle = 1;
    CString m_textHeight = L"3.0";
    CString m_bottomText;
    CString m_topText;
    AcDbObjectId m_styleId;
    int m_remember = 1;
    int m_collinear = 0;
    AcGePoint3d m_firstPoint;
    AcGePoint3d m_elbow;
    AcDbObjectId m_entityId;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSpecial(UINT id);
    afx_msg void OnPickText();
    afx_msg void OnAddLeaders();
    DECLARE_MESSAGE_MAP()

private:
    // The upper or the lower text's combo, whichever has the focus (the lower one when it has it).
    CComboBox* FocusedField(bool& lower);

    CToolBar m_toolbar;
    CImageList m_images;
};
