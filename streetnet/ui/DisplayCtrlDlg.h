#pragma once
// CDisplayCtrlDlg (dialog 200 "显示控制"): which lines of a road are drawn and in which colours, edited on a
// copy of the road display settings.
#include "streetnet/entities/Zph_Road.h"
#include "win/AcUiDialog.h"

constexpr UINT IDD_DISPLAYCTRL = 200;

class CDisplayCtrlDlg : public CAcUiDialog {
public:
    explicit CDisplayCtrlDlg(const CRoadParam& param, CWnd* parent = nullptr);

    CRoadParam m_param;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CAcUiColorComboBox m_colours[7];
};

// Dialog 211 "实体隐藏" (CEntityHideDlg), modeless: radio 222 hides the selected objects (mode 0), 223 keeps
// them and hides all others (mode 1).
constexpr UINT IDD_ENTITYHIDE = 211;
constexpr int IDC_HIDE_SELECTED = 222;
constexpr int IDC_KEEP_SELECTED = 223;

class CEntityHideDlg : public CAcUiDialog {
public:
    CEntityHideDlg();
    int m_mode = 0;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnHideSelected();
    afx_msg void OnKeepSelected();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode();
};

// Creates the modeless dialog on first use, then shows or hides it; answers it.
CEntityHideDlg* ShowEntityHideDialog(bool show);
// Destroys the dialog (the module unloads).
void DestroyEntityHideDialog();

// Both templates, registered under the module (the application frame calls it at load).
void RegisterDisplayResources(HINSTANCE module);
