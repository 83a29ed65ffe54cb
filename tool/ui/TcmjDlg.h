#pragma once
// The modeless area dialog (5249 "面积标注") of area labelling: the label's text height, its decimals and
// the texts before and after the area. It is made once, kept while the module is loaded and destroyed at
// unload; the area-label jig takes its values at every update, so a label follows the dialog while it is
// dragged.
#include "win/AcUiDialog.h"

class CTcmjDlg : public CAdUiBaseDialog {
public:
    enum { IDD = 5249 };
    enum { IDC_HEIGHT = 5251, IDC_DECIMALS = 5252, IDC_PREFIX = 5253, IDC_SUFFIX = 5254 };
    // The template of the dialog, registered at load.
    static void RegisterTemplate(HINSTANCE module);
    CTcmjDlg();

    CString m_height = L"3.0";
    CString m_takenHeight = m_height;  // the last height a label took, for a refused field to go back to
    int m_decimals = 2;
    CString m_prefix;
    CString m_suffix = L"m²";

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// The module's one area dialog (made on first use, without a window until its command creates one).
CTcmjDlg* AreaDialog();
// Destroys the area dialog's window and object when there are any.
void DestroyAreaDialog();
