#pragma once
// The ditch dialog (resource 200, "排水沟绘制"): kind and width; "绘制" hides it while the user draws one ditch
// and shows it again, "退出" ends. Kind and width are kept in the dialog value store.
#include "win/AcUiDialog.h"

class CDrawPsgDlg : public CAcUiDialog {
public:
    enum { IDD = 200 };
    explicit CDrawPsgDlg(CWnd* parent = nullptr);
    ~CDrawPsgDlg() override;

    CString m_width = _T("4.0");
    int m_kind = 0;  // 0 open, 1 paved, 2 covered

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void ShowKindPicture();
    HBITMAP m_pictures[3] = {};
};

// K37_DRAWPSG: the dialog over the host's main window.
void cmdDrainageDitches();

// The ditch dialog (200) and its three kind pictures (207 … 209).
void RegisterDrawPsgResources(HINSTANCE module);
