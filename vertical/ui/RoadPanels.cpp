#include "vertical/ui/RoadPanels.h"

#include <vector>

#include "base/util/HostWrappers.h"
#include "vertical/module/VerticalModule.h"
#include "win/Resources.h"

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

namespace {

struct PanelButton {
    int id;
    const wchar_t* caption;
    int x, y;
};

win::DialogTemplate Panel(UINT id, int cx, int cy, int width, const std::vector<PanelButton>& buttons)
{
    win::DialogTemplate t = win::MakeDialog(id, L"道路竖向", cx, cy, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    for (const PanelButton& b : buttons) t.controls.push_back(win::PushButton(b.id, b.caption, b.x, b.y, width, 14));
    return t;
}

}  // namespace

void RegisterRoadPanelResources(HINSTANCE module)
{
    win::RegisterDialog(module, Panel(2316, 55, 113, 50,
                                      {{214, L"定义桩号", 3, 6},
                                       {215, L"道路标高", 3, 21},
                                       {216, L"道路标坡", 3, 36},
                                       {221, L"示意横断面", 4, 51},
                                       {220, L"道路横断面", 3, 66},
                                       {218, L"横断面图库", 3, 81},
                                       {219, L"道路标注", 3, 96}}));
    win::RegisterDialog(module, Panel(2617, 60, 141, 55,
                                      {{214, L"桩号标注设置", 2, 6},
                                       {215, L"自动标注桩号", 2, 23},
                                       {216, L"输入标注桩号", 2, 40},
                                       {217, L"点取标注桩号", 2, 57},
                                       {219, L"路宽标注", 2, 74},
                                       {220, L"圆角半径标注", 2, 91},
                                       {221, L"曲线要素标注", 2, 108},
                                       {222, L"道路桩点标注", 2, 125}}));
}
