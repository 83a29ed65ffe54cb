#pragma once
// Dialog 203 "系统参数": the scale text, text height text and unit setting of g_Optbook, written into the
// drawing's parameters on OK.
#include "win/AcUiDialog.h"

class CXtcsDlg : public CAcUiDialog {
public:
    enum { IDD = 203 };
    explicit CXtcsDlg(CWnd* parent = nullptr);

    CString scaleText;       // combo 218
    CString textHeightText;  // edit 219
    int unitIndex;           // list 256: 0 "m m", 1 "mm m", 2 "mm mm"

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelchangeUnit();
    DECLARE_MESSAGE_MAP()
};
