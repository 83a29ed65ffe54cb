#pragma once
// The view point dialog (2039 "视点转换"): nine pictures in a 3 × 3 grid looking towards the centre ("平面");
// a click makes a picture current, a double click sends its view at once, OK sends the current one.
#include "win/AcUiDialog.h"

class CEyeDlg : public CAcUiDialog {
public:
    enum { IDD = 2039, IDC_FIRST_PICTURE = 2127, IDC_HELP_BUTTON = 2015 };
    CEyeDlg();
    ~CEyeDlg() override;
    static void RegisterTemplate(HINSTANCE module);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPicture(UINT id);
    afx_msg void OnPictureDoubleClick(UINT id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    int m_current = 0;  // 1 … 9, 0 for none
    HBITMAP m_bitmaps[9] = {};
};

// The view of a position (1 … 9) sent as "-view" and the preset.
void SendViewOfPosition(int position);

void cmdSwitchView();  // K37_SDZH
