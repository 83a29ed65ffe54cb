/*
 * Runs the modeless scaling dialog, of which one instance is kept in g_pSzsfDlg and reused, so its
 * settings survive between showings. The mode buttons only record the mode and send a command; no
 * tree is scaled here. The fields match the controls only after UpdateData(TRUE), which the
 * handlers call first and ReadControls offers to other code.
 */
#include "green/ui/SzsfDlg.h"

#include "base/entity/EntityOps.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "green/module/GreenModule.h"
#include "green/core/UnitTexts.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

CSzsfDlg::CSzsfDlg() : CAcUiDialog(IDD) {}

void CSzsfDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module,
                        win::MakeDialog(IDD, L"树种缩放", 150, 70,
                                        {
                                            win::AutoRadioButton(IDC_SINGLE, L"单选动态", 8, 8, 60, 12, WS_GROUP),
                                            win::AutoRadioButton(IDC_MULTIPLE, L"多选", 76, 8, 40, 12),
                                            win::AutoCheckBox(IDC_SAME_SPECIES, L"缩放同类树种", 8, 26, 80, 12),
                                            win::LText(IDC_STATIC, L"树直径：", 8, 46, 34, 10),
                                            win::EditText(IDC_DIAMETER, 44, 44, 70, 14),
                                            win::PushButton(IDC_PICK, L"..", 118, 44, 20, 14),
                                        }));
}

BOOL CSzsfDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    AdjustUnits();
    return TRUE;
}

void CSzsfDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SINGLE, m_mode);
    DDX_Check(pDX, IDC_SAME_SPECIES, m_sameSpecies);
    DDX_Text(pDX, IDC_DIAMETER, m_diameter);
}

void CSzsfDlg::AdjustUnits()
{
    // The text is converted before UpdateData(FALSE) shows it. That call overwrites the controls,
    // so anything typed but not yet read is lost.
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_diameter});
    UpdateData(FALSE);
    EnableByMode();
}

void CSzsfDlg::ReadControls() { UpdateData(TRUE); }

void CSzsfDlg::EnableByMode()
{
    // The same-species switch applies to mode 0, the diameter and its pick button to mode 1.
    GetDlgItem(IDC_SAME_SPECIES)->EnableWindow(m_mode == 0);
    GetDlgItem(IDC_DIAMETER)->EnableWindow(m_mode == 1);
    GetDlgItem(IDC_PICK)->EnableWindow(m_mode == 1);
}

void CSzsfDlg::StartMode(int mode, const TCHAR* command)
{
    // Read first to keep a typed diameter; m_mode is then set from the argument.
    UpdateData(TRUE);
    m_mode = mode;
    EnableByMode();
    // The drawing view needs the focus for the command's prompts and picks.
    if (CWnd* view = acedGetAcadDwgView()) view->SetFocus();
    ClearAcadCmdLine();
    CAD_SendStringToExecute(command, false);
}

void CSzsfDlg::OnSingle() { StartMode(0, _T("k37_dksf")); }

void CSzsfDlg::OnMultiple() { StartMode(1, _T("k37_dxsf")); }

void CSzsfDlg::OnPick()
{
    UpdateData(TRUE);
    ShowWindow(SW_HIDE);
    AcDbObjectId tree;
    AcGePoint3d hi, lo;
    // The diameter is the extents' width along X: from 1000 to 1250 gives "250.0". A failed pick
    // keeps the old text, and the dialog reappears either way.
    if (SelectEnt(tree, _T("\n选择树种:"), _T("INSERT"), _T("")) == RTNORM && GetEntExt(tree, hi, lo))
        m_diameter.Format(_T("%0.1f"), hi.x - lo.x);
    ShowWindow(SW_SHOW);
    UpdateData(FALSE);
}

// The dialog keeps the focus while the cursor is over it.
LRESULT CSzsfDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // Window rectangle and cursor are both in screen coordinates, so no conversion is needed.
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

BEGIN_MESSAGE_MAP(CSzsfDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SINGLE, OnSingle)
ON_BN_CLICKED(IDC_MULTIPLE, OnMultiple)
ON_BN_CLICKED(IDC_PICK, OnPick)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CSzsfDlg* ShowScalingDialog()
{
    if (!g_pSzsfDlg) {
        // The resource scope has to last through Create, and the template must be registered
        // before Create looks it up.
        greenmodule::ResourceScope resources;
        CSzsfDlg::RegisterTemplate(greenmodule::Instance());
        auto* dialog = new CSzsfDlg();
        dialog->Create(CSzsfDlg::IDD, nullptr);
        g_pSzsfDlg = dialog;
    }
    auto* dialog = static_cast<CSzsfDlg*>(g_pSzsfDlg);
    dialog->ShowWindow(SW_SHOW);
    dialog->AdjustUnits();
    return dialog;
}
