/*
 * Shows the coordinate label settings and keeps member variables and controls in step. Lists,
 * check boxes and the angle text travel through DoDataExchange, while the three radio groups are
 * handled apart: a click handler turns the button id into a value and syncRadios turns values back
 * into buttons. One table of keys and member pointers serves both loading in OnInitDialog and
 * storing in OnOK, so the two can't drift apart.
 */
#include "streetnet/ui/CoordSetDlg.h"

#include "sys/Crt.h"
#include "win/Resources.h"

#include <cstdlib>

namespace {

// Ties a storage key to the member it fills. BOOL is a plain int, so the check box flags fit the
// same pointer type as the list and radio values.
struct StoredValue {
    const ACHAR* key;
    int CCoordSetDlg::*value;
};

win::DialogTemplate CoordSetTemplate()
{
    win::DialogTemplate dialog = win::MakeDialog(IDD_COORDSET, L"坐标标注设置", 220, 170);
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // The position of a list entry is the value kept in its member: decimals 3 selects "0.000".
    // Reordering entries would change the meaning of values already stored.
    dialog.controls = {
        win::GroupBox(IDC_STATIC, L"基本设置", 7, 4, 206, 44),
        win::LText(IDC_STATIC, L"标注精度：", 14, 16, 40, 8),
        win::ComboBoxControl(IDC_COORD_DECIMALS, 58, 14, 50, 90, list,
                             {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000"}),
        win::LText(IDC_STATIC, L"箭头样式：", 114, 16, 40, 8),
        win::ComboBoxControl(IDC_COORD_ARROW, 156, 14, 50, 60, list, {L"无", L"十字"}),
        win::AutoCheckBox(IDC_COORD_AUTOUPDATE, L"自动更新", 14, 32, 50, 10),
        win::AutoCheckBox(IDC_COORD_FIXANGLE, L"固定角度：", 114, 32, 50, 10),
        win::ComboBoxControl(IDC_COORD_ANGLE, 166, 30, 40, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                             {L"45", L"60", L"90"}),
        win::GroupBox(IDC_STATIC, L"坐标类型", 7, 52, 100, 30),
        win::AutoRadioButton(IDC_COORD_XY, L"XY坐标", 14, 64, 40, 10),
        win::AutoRadioButton(IDC_COORD_AB, L"AB坐标", 58, 64, 40, 10),
        win::GroupBox(IDC_STATIC, L"坐标系", 113, 52, 100, 30),
        win::AutoRadioButton(IDC_COORD_WORLD, L"世界坐标", 120, 64, 44, 10),
        win::AutoRadioButton(IDC_COORD_USER, L"用户坐标", 166, 64, 44, 10),
        win::GroupBox(IDC_STATIC, L"标注符号", 7, 86, 206, 30),
        win::AutoRadioButton(IDC_COORD_SEP_NONE, L"无", 14, 98, 40, 10),
        win::AutoRadioButton(IDC_COORD_SEP_NONE + 1, L"空格", 60, 98, 40, 10),
        win::AutoRadioButton(IDC_COORD_SEP_NONE + 2, L"等号", 106, 98, 40, 10),
        win::AutoRadioButton(IDC_COORD_SEP_COLON, L"冒号", 152, 98, 40, 10),
        win::DefPushButton(IDOK, L"确定", 40, 140, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 130, 140, 50, 14),
    };
    return dialog;
}

}  // namespace

// The values stored under their keys ("%d"); the angle text is never stored.
static const StoredValue kStored[7] = {
    {L"标注精度", &CCoordSetDlg::m_nDecimals},   {L"箭头样式", &CCoordSetDlg::m_nCross},
    {L"自动更新", &CCoordSetDlg::m_bAutoUpdate}, {L"固定角度", &CCoordSetDlg::m_bFixedAngle},
    {L"坐标类型", &CCoordSetDlg::m_nLetters},    {L"标注类型", &CCoordSetDlg::m_nSeparator},
    {L"坐标系", &CCoordSetDlg::m_nCoordSystem},
};

CCoordSetDlg::CCoordSetDlg(CWnd* parent) : CAcUiDialog(IDD_COORDSET, parent) {}

BEGIN_MESSAGE_MAP(CCoordSetDlg, CAcUiDialog)
ON_COMMAND_RANGE(IDC_COORD_XY, IDC_COORD_AB, OnLetters)
ON_COMMAND_RANGE(IDC_COORD_SEP_NONE, IDC_COORD_SEP_COLON, OnSeparator)
ON_COMMAND_RANGE(IDC_COORD_WORLD, IDC_COORD_USER, OnCoordSystem)
ON_BN_CLICKED(IDC_COORD_FIXANGLE, OnFixedAngle)
ON_BN_CLICKED(IDC_COORD_AUTOUPDATE, OnAutoUpdate)
END_MESSAGE_MAP()

void CCoordSetDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_COORD_DECIMALS, m_nDecimals);
    DDX_CBIndex(dx, IDC_COORD_ARROW, m_nCross);
    DDX_Check(dx, IDC_COORD_AUTOUPDATE, m_bAutoUpdate);
    DDX_Check(dx, IDC_COORD_FIXANGLE, m_bFixedAngle);
    DDX_CBString(dx, IDC_COORD_ANGLE, m_strAngle);
}

// DoDataExchange doesn't cover the radio buttons, so this must follow each change of their
// members. Each call clears the rest of its own id range; the separator value is an offset from
// the first id, so 2 selects 222 + 2 = 224, the equals sign.
void CCoordSetDlg::syncRadios()
{
    CheckRadioButton(IDC_COORD_XY, IDC_COORD_AB, m_nLetters ? IDC_COORD_AB : IDC_COORD_XY);
    CheckRadioButton(IDC_COORD_SEP_NONE, IDC_COORD_SEP_COLON, IDC_COORD_SEP_NONE + m_nSeparator);
    CheckRadioButton(IDC_COORD_WORLD, IDC_COORD_USER, m_nCoordSystem ? IDC_COORD_USER : IDC_COORD_WORLD);
}

BOOL CCoordSetDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    syncRadios();
    if (m_bLoad) {
        for (const StoredValue& stored : kStored) {
            CString text;
            // A key that gives no value leaves the member at what the caller or the class default
            // set.
            if (GetDialogData(stored.key, text)) this->*stored.value = _ttoi(text);
        }
    }
    // The loaded values may differ from those shown, so the buttons are set again.
    syncRadios();
    const int show = m_bHideAngle ? SW_HIDE : SW_SHOW;
    GetDlgItem(IDC_COORD_FIXANGLE)->ShowWindow(show);
    GetDlgItem(IDC_COORD_ANGLE)->ShowWindow(show);
    UpdateData(FALSE);
    // The angle box can be edited only while the fixed-angle flag is set; OnFixedAngle repeats
    // this after each click.
    GetDlgItem(IDC_COORD_ANGLE)->EnableWindow(m_bFixedAngle);
    return TRUE;
}

void CCoordSetDlg::OnLetters(UINT id)
{
    // Collects the other controls into their members first, so they hold what the user sees. The
    // value is then the distance from the first id: IDC_COORD_AB gives 221 - 220 = 1. The two
    // handlers below work alike, which requires consecutive ids in each group.
    UpdateData(TRUE);
    m_nLetters = int(id - IDC_COORD_XY);
    syncRadios();
}

void CCoordSetDlg::OnSeparator(UINT id)
{
    UpdateData(TRUE);
    m_nSeparator = int(id - IDC_COORD_SEP_NONE);
    syncRadios();
}

void CCoordSetDlg::OnCoordSystem(UINT id)
{
    UpdateData(TRUE);
    m_nCoordSystem = int(id - IDC_COORD_WORLD);
    syncRadios();
}

void CCoordSetDlg::OnFixedAngle()
{
    // The flag has to be read from the check box before it can decide the state of the angle box.
    UpdateData(TRUE);
    GetDlgItem(IDC_COORD_ANGLE)->EnableWindow(m_bFixedAngle);
}

void CCoordSetDlg::OnAutoUpdate() { UpdateData(TRUE); }

void CCoordSetDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // Without the load flag the results stay in the members alone, and storage is left as it was.
    if (m_bLoad)
        for (const StoredValue& stored : kStored)
            SetDialogData(stored.key, CString(hostsys::crtFormat(L"%d", this->*stored.value).c_str()));
    EndDialog(IDOK);
}

void RegisterCoordSetResources(HINSTANCE module) { win::RegisterDialog(module, CoordSetTemplate()); }
