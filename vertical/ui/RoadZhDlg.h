#pragma once
// The chainage label settings dialog (resource 210, "道路桩号标注"): the eight settings as members, the two
// radio pairs set from code, OK copying everything to the module's settings.
#include "vertical/module/VerticalModule.h"
#include "win/AcUiDialog.h"

class CRoadZhDlg : public CAcUiDialog {
public:
    enum { IDD = 210 };
    explicit CRoadZhDlg(CWnd* parent = nullptr);
    ~CRoadZhDlg() override;

    // Members in the order of the settings; the constructor gives the defaults.
    CString m_intervalText = _T("20");
    int m_stripZeros = 1;
    int m_tailOnly = 1;
    int m_padZeros = 1;
    int m_decimals = 2;
    CString m_prefix;
    int m_kilometre = 0;
    int m_placement = 0;

    void SetFrom(const verticalmodule::ChainageLabelSettings& settings);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnHundred();
    afx_msg void OnKilometre();
    afx_msg void OnPlacementOne();
    afx_msg void OnPlacementTwo();
    DECLARE_MESSAGE_MAP()

private:
    void ShowRadios();
    void SetChoice(int& member, int value);
    HBITMAP m_pictures[2] = {};
};

// K37_ZHSZ: the dialog over the current settings.
void cmdChainageSettings();

// The chainage label settings dialog (210) and its two placement pictures (214, 215).
void RegisterRoadZhResources(HINSTANCE module);
