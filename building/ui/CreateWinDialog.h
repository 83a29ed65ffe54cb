#pragma once
// The window layout dialog (2127 "布置窗户"): floors, sill elevation, window width and height and floor
// height as whole numbers remembered in the value store when the window goes, and four layout buttons
// that close it with their mode (−1 until one is pressed).
#include "building/ui/XPButton.h"
#include "win/AcUiDialog.h"

class CCreateWinDialog : public CAcUiDialog {
public:
    // Registers the dialog's template among the module's resources.
    static void RegisterTemplate(HINSTANCE module);
    CCreateWinDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    int m_floors = 6;
    int m_sill = 900;
    int m_width = 1800;
    int m_height = 1500;
    int m_floorHeight = 3000;
    int m_spacing = 1000;
    CXPButton m_sequence, m_midpoint, m_twoPoints, m_oneByOne;
    int m_mode = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    afx_msg void OnSequence();
    afx_msg void OnOneByOne();
    afx_msg void OnTwoPoints();
    afx_msg void OnMidpoint();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int mode);
};
