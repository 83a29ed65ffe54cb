#include "vertical/ui/RoadPanels.h"

#include "base/util/HostWrappers.h"
#include "vertical/module/VerticalModule.h"

namespace {

const CRoadPanel::Button kDesignButtons[] = {
    {214, _T("RDZHDY")},  {215, _T("ROADHEIGHT")}, {216, _T("ROADGRADE")}, {221, _T("RDSYHDM")},
    {220, _T("DRAWHDM")}, {218, _T("ROADHDM")},    {219, _T("ROADBZ")},
};

const CRoadPanel::Button kLabelButtons[] = {
    {214, _T("RDZHSZ")},    {215, _T("RDZDZH")},     {216, _T("RDSRZH")}, {217, _T("RDPTZH")},
    {219, _T("ROADWIDTH")}, {220, _T("DIMROADARC")}, {221, _T("ZJBZ")},   {222, _T("ROADZDBZ")},
};

template <typename Panel>
void ShowPanel(CDialog*& panel)
{
    if (!panel) {
        verticalmodule::ResourceScope resources;
        Panel* pNew = new Panel();
        if (!pNew->Create(Panel::IDD, nullptr)) {
            delete pNew;
            return;
        }
        panel = pNew;
    }
    panel->ShowWindow(SW_SHOWNORMAL);
}

}  // namespace

CRoadPanel::CRoadPanel(UINT templateId, const Button* buttons, int count)
    : CDialog(templateId), m_buttons(buttons), m_count(count)
{}

BOOL CRoadPanel::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < m_count; ++i)
            if (m_buttons[i].id == static_cast<int>(LOWORD(wParam))) {
                CAD_SendStringToExecute(m_buttons[i].command, true);
                return TRUE;
            }
    return CDialog::OnCommand(wParam, lParam);
}

// Closing only hides the panel: its command shows the same window again.
void CRoadPanel::OnCancel() { ShowWindow(SW_HIDE); }
void CRoadPanel::OnOK() {}

CRdSxDlg::CRdSxDlg() : CRoadPanel(IDD, kDesignButtons, sizeof(kDesignButtons) / sizeof(kDesignButtons[0])) {}
CRdBzDlg::CRdBzDlg() : CRoadPanel(IDD, kLabelButtons, sizeof(kLabelButtons) / sizeof(kLabelButtons[0])) {}

void cmdRoadDesignPanel() { ShowPanel<CRdSxDlg>(g_pRoadDesignPanel); }
void cmdRoadLabelPanel() { ShowPanel<CRdBzDlg>(g_pRoadLabelPanel); }
