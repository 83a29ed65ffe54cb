/*
 * Keeps one modeless dialog whose label buttons start drawing commands and whose fields those
 * commands can read back. ShowTreeLabelDialog creates it once and stores it in g_pDimTreeDlg. A
 * mode button records its mode, gives the focus to the drawing and sends the command text; the
 * height and the cross option are then fetched from the controls on demand, so later edits count
 * too.
 */
#include "green/ui/DimTreeDlg.h"

#include <cmath>

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "green/module/GreenModule.h"
#include "sys/Crt.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

CDimTreeDlg::CDimTreeDlg() : CAcUiDialog(IDD) {}

void CDimTreeDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(IDD, L"树木标注", 150, 76,
                        {
                            win::LText(IDC_STATIC, L"出图字高：", 8, 10, 40, 10),
                            win::EditText(IDC_HEIGHT, 50, 8, 60, 14),
                            win::AutoRadioButton(IDC_SINGLE, L"单个标注", 8, 28, 50, 12, WS_GROUP),
                            win::AutoRadioButton(IDC_SEVERAL, L"多个标注", 60, 28, 50, 12),
                            win::AutoRadioButton(IDC_CHAIN, L"串联标注", 8, 42, 50, 12),
                            win::AutoCheckBox(IDC_CROSSES, L"串联时标十字符号", 8, 58, 100, 12, WS_GROUP | WS_TABSTOP),
                        }));
}

BOOL CDimTreeDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // The button is hidden, not removed: DDX_Radio counts the buttons of the group, and the chain
    // button must stay number 2.
    GetDlgItem(IDC_SEVERAL)->ShowWindow(SW_HIDE);
    EnableByMode();
    return TRUE;
}

void CDimTreeDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    DDX_Radio(pDX, IDC_SINGLE, m_mode);
    DDX_Check(pDX, IDC_CROSSES, m_crosses);
}

void CDimTreeDlg::ReadControls()
{
    // Before the window exists the fields keep their values, so the defaults can be used without a
    // dialog.
    if (GetSafeHwnd()) UpdateData(TRUE);
}

// HeightIsFinite reads the controls first, so m_height is current here. A height of "3.0" at a
// drawing scale of "100" gives 300; before any finite value the result is 0.
double CDimTreeDlg::TextHeight()
{
    if (HeightIsFinite())
        m_usedHeight = hostsys::crtAtof(m_height.GetString()) * hostsys::crtAtof(g_Optbook.drawScale.GetString());
    return m_usedHeight;
}

bool CDimTreeDlg::HeightIsFinite()
{
    ReadControls();
    return std::isfinite(hostsys::crtAtof(m_height.GetString()) * hostsys::crtAtof(g_Optbook.drawScale.GetString()));
}

void CDimTreeDlg::EnableByMode() { GetDlgItem(IDC_CROSSES)->EnableWindow(m_mode == 2); }

void CDimTreeDlg::StartMode(int mode, const TCHAR* command)
{
    // Reads the typed height before the mode is changed; otherwise the UpdateData(FALSE) below
    // would overwrite it with the old one.
    UpdateData(TRUE);
    m_mode = mode;
    UpdateData(FALSE);
    EnableByMode();
    // The drawing view gets the focus and the command line is emptied first, so the command text
    // does not join a half-typed entry.
    if (CWnd* view = acedGetAcadDwgView()) view->SetFocus();
    ClearAcadCmdLine();
    CAD_SendStringToExecute(command, false);
}

void CDimTreeDlg::OnSingle() { StartMode(0, _T("k37_szbz")); }

void CDimTreeDlg::OnChain() { StartMode(2, _T("k37_clbz")); }

// The dialog keeps the focus while the cursor is over it.
LRESULT CDimTreeDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // Both the window rectangle and the cursor are in screen coordinates, so they compare
    // directly.
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

BEGIN_MESSAGE_MAP(CDimTreeDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SINGLE, OnSingle)
ON_BN_CLICKED(IDC_CHAIN, OnChain)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimTreeDlg* ShowTreeLabelDialog()
{
    if (!g_pDimTreeDlg) {
        // The template must be registered before Create, and the resource scope is needed just for
        // this first creation.
        greenmodule::ResourceScope resources;
        CDimTreeDlg::RegisterTemplate(greenmodule::Instance());
        auto* dialog = new CDimTreeDlg();
        dialog->Create(CDimTreeDlg::IDD, nullptr);
        g_pDimTreeDlg = dialog;
    }
    auto* dialog = static_cast<CDimTreeDlg*>(g_pDimTreeDlg);
    dialog->ShowWindow(SW_SHOW);
    return dialog;
}
