/*
 * Holds two dialogs. The display dialog edits its own copy of the road parameters, with check
 * boxes and colour lists tied to the fields by index, and writes to that copy only on OK. The hide
 * dialog is modeless: a single instance is created on first use, shown or hidden on request, and
 * kept until DestroyEntityHideDialog. Its two radio buttons set m_mode at once, with no OK step.
 */
#include "streetnet/ui/DisplayCtrlDlg.h"

#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

namespace {

// Entry i belongs to flag i of FlagOf, just as kColourLists matches ColourOf. In the template the
// first five check boxes also share a row with the colour list of the same index; the sixth has no
// list beside it.
const int kChecks[6] = {204, 205, 206, 207, 208, 200};
const int kColourLists[7] = {203, 210, 211, 212, 213, 214, 215};

// Returns a pointer into p, so callers can both read and assign the field. The index isn't checked
// and must be 0 to 5; ColourOf accepts 0 to 6.
int* FlagOf(CRoadParam& p, int i)
{
    int* all[6] = {&p.bzxx, &p.bbx, &p.brxd, &p.bhx, &p.bDrawLhd, &p.bHatch};
    return all[i];
}

int* ColourOf(CRoadParam& p, int i)
{
    int* all[7] = {&p.nZxColor,  &p.nXcdColor,      &p.nRxdColor,     &p.nHxColor,
                   &p.nLhdColor, &p.nXcdHatchColor, &p.nRxdHatchColor};
    return all[i];
}

win::DialogTemplate DisplayTemplate()
{
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    win::DialogTemplate d = win::MakeDialog(IDD_DISPLAYCTRL, L"显示控制", 220, 170);
    const wchar_t* names[5] = {L"显示中心线", L"显示边线", L"显示人行道", L"显示红线", L"显示绿化带"};
    for (int i = 0; i < 5; ++i) {
        d.controls.push_back(win::AutoCheckBox(kChecks[i], names[i], 10, 10 + 18 * i, 70, 10));
        // Rows are 18 units apart: the last one, i = 4, has its check box at 82 and its list at
        // 80, which leaves 100 for the fill check box.
        d.controls.push_back(win::ComboBoxControl(kColourLists[i], 100, 8 + 18 * i, 100, 120, list));
    }
    d.controls.push_back(win::AutoCheckBox(kChecks[5], L"显示填充", 10, 100, 70, 10));
    d.controls.push_back(win::LText(IDC_STATIC, L"行车道颜色：", 20, 118, 60, 8));
    d.controls.push_back(win::ComboBoxControl(kColourLists[5], 100, 116, 100, 120, list));
    d.controls.push_back(win::LText(IDC_STATIC, L"人行道颜色：", 20, 134, 60, 8));
    d.controls.push_back(win::ComboBoxControl(kColourLists[6], 100, 132, 100, 120, list));
    d.controls.push_back(win::DefPushButton(IDOK, L"确定", 50, 150, 50, 14));
    d.controls.push_back(win::PushButton(IDCANCEL, L"取消", 120, 150, 50, 14));
    return d;
}

win::DialogTemplate HideTemplate()
{
    win::DialogTemplate d =
        win::MakeDialog(IDD_ENTITYHIDE, L"实体隐藏", 120, 50, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // Only the first button starts a group, so the second belongs to it.
    d.controls = {win::AutoRadioButton(IDC_HIDE_SELECTED, L"隐藏选中对象", 10, 10, 100, 10, WS_GROUP | WS_TABSTOP),
                  win::AutoRadioButton(IDC_KEEP_SELECTED, L"留下选中对象", 10, 28, 100, 10)};
    return d;
}

// Hands out a reference to the one static pointer, so that creating and destroying the dialog can
// both reset it.
CEntityHideDlg*& HideDialog()
{
    static CEntityHideDlg* dialog = nullptr;
    return dialog;
}

}  // namespace

CDisplayCtrlDlg::CDisplayCtrlDlg(const CRoadParam& param, CWnd* parent)
    : CAcUiDialog(IDD_DISPLAYCTRL, parent), m_param(param)
{}

void CDisplayCtrlDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    for (int i = 0; i < 7; ++i) DDX_Control(dx, kColourLists[i], m_colours[i]);
}

BOOL CDisplayCtrlDlg::OnInitDialog()
{
    // Must come first, because its data exchange attaches the colour lists used in the loop.
    CAcUiDialog::OnInitDialog();
    for (int i = 0; i < 7; ++i) {
        m_colours[i].AddColorToMRU(*ColourOf(m_param, i));
        m_colours[i].SetCurrentColorIndex(*ColourOf(m_param, i));
    }
    for (int i = 0; i < 6; ++i) CheckDlgButton(kChecks[i], *FlagOf(m_param, i) ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CDisplayCtrlDlg::OnOK()
{
    for (int i = 0; i < 6; ++i) *FlagOf(m_param, i) = IsDlgButtonChecked(kChecks[i]) == BST_CHECKED ? 1 : 0;
    for (int i = 0; i < 7; ++i) {
        const int colour = m_colours[i].GetCurrentColorIndex();
        // A negative index is no colour, so the field keeps its earlier value.
        if (colour >= 0) *ColourOf(m_param, i) = colour;
    }
    CAcUiDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CEntityHideDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_HIDE_SELECTED, OnHideSelected)
ON_BN_CLICKED(IDC_KEEP_SELECTED, OnKeepSelected)
END_MESSAGE_MAP()

CEntityHideDlg::CEntityHideDlg() : CAcUiDialog(IDD_ENTITYHIDE) {}

BOOL CEntityHideDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    ShowMode();
    return TRUE;
}

// Sets both buttons from m_mode, since CheckDlgButton changes one button and doesn't clear the
// other.
void CEntityHideDlg::ShowMode()
{
    CheckDlgButton(IDC_HIDE_SELECTED, m_mode == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KEEP_SELECTED, m_mode == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CEntityHideDlg::OnHideSelected()
{
    m_mode = 0;
    ShowMode();
}

void CEntityHideDlg::OnKeepSelected()
{
    m_mode = 1;
    ShowMode();
}

// The first call creates the window even when show is false. The caller gets a borrowed pointer
// that is valid until DestroyEntityHideDialog, or null if creation failed.
CEntityHideDlg* ShowEntityHideDialog(bool show)
{
    CEntityHideDlg*& dialog = HideDialog();
    if (!dialog) {
        dialog = new CEntityHideDlg();
        if (!dialog->Create(IDD_ENTITYHIDE, acedGetAcadFrame())) {
            // Resetting the pointer lets the next call try again instead of using a dialog without
            // a window.
            delete dialog;
            dialog = nullptr;
            return nullptr;
        }
    }
    dialog->ShowWindow(show ? SW_SHOW : SW_HIDE);
    return dialog;
}

void DestroyEntityHideDialog()
{
    CEntityHideDlg*& dialog = HideDialog();
    if (!dialog) return;
    // The window may be gone while the object still exists, so the handle is tested first. The
    // window goes before its object, and the cleared pointer makes a second call do nothing.
    if (dialog->GetSafeHwnd()) dialog->DestroyWindow();
    delete dialog;
    dialog = nullptr;
}

void RegisterDisplayResources(HINSTANCE module)
{
    win::RegisterDialog(module, DisplayTemplate());
    win::RegisterDialog(module, HideTemplate());
}
