#pragma once
// The parking palette (modeless 2218 "停车位"): stall length and width, the two pick buttons, and a two-button
// tool bar that chooses between drawing the curve (0) and picking one (1) by restarting K37_tcw. Made by
// the first K37_tcw, kept until the module unloads.
#include "win/AcUiDialog.h"
#include "win/afxcmn.h"
#include "win/afxext.h"

class CTcwDlg : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CTcwDlg();
    CString m_length = _T("6.0");
    CString m_width = _T("3.5");
    int m_mode = 1;
    int m_inMetres = 1;

    // Both texts follow the drawing unit (× 1000 without decimals in millimetres), then the controls.
    void SyncLengthUnits();
    void PressModeButton(int index);
    const CToolBar& toolBar() const { return m_toolbar; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPickLength();
    afx_msg void OnPickWidth();
    afx_msg LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Asks a distance for the text with the prompt; on none the command starts over.
    void PickDistance(CString& text, const ACHAR* prompt);
    CToolBar m_toolbar;
    CImageList m_images;
};

// Destroys and frees the parking palette (g_pTcwDlg) when there is one.
void CloseParkingDialog();
