/*
 * Holds three small property dialogs: one for a building type, one for showing floors as text or
 * circles, and one for how building fills are displayed. Their templates are built in code and
 * registered, and DoDataExchange then moves values between controls and members, which the caller
 * reads after the dialog closes. The text-or-circle dialog alone remembers its values, loading
 * them in OnInitDialog and storing them in OnOK. Its radio buttons are handled by hand, while the
 * fill dialog leaves them to DDX_Radio.
 */
#include "building/ui/PropertyDialogs.h"

#include "building/ui/BuildingValues.h"
#include "building/ui/DialogIds.h"
#include "win/Resources.h"

namespace {

// Copies the first 11 entries of kBuildingTypes, so the table must hold at least that many;
// entries added beyond them do not show up until the count is raised.
std::vector<std::wstring> BuildingTypes() { return std::vector<std::wstring>(kBuildingTypes, kBuildingTypes + 11); }

}  // namespace

win::ControlTemplate CBldTypeDlg::TypeCombo(int x, int y)
{
    // CBS_DROPDOWN lets the user type a type that is not in the list, which is why DoDataExchange
    // takes the text and not an index.
    return win::ComboBoxControl(IDC_BLDTYPE, x, y, 70, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, BuildingTypes());
}

void CBldTypeDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_BLDTYPE, L"修改类型", 150, 60);
    t.controls = {
        win::LText(IDC_STATIC, L"建筑类型：", 8, 10, 50, 10),
        CBldTypeDlg::TypeCombo(62, 8),
        win::DefPushButton(IDOK, L"确定", 20, 38, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 38, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CBldTypeDlg::CBldTypeDlg() : CAcUiDialog(IDD_BLDTYPE) {}

void CBldTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_BLDTYPE, m_type);
}

void CMendLayerDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_MENDLAYER, L"层显示", 150, 70);
    // WS_GROUP on the first radio starts the group within which the automatic buttons switch each
    // other off.
    t.controls = {
        win::AutoRadioButton(IDC_FORMTEXT, L"文本    字高：", 8, 10, 70, 10, WS_GROUP),
        win::EditText(IDC_TEXTHEIGHT, 80, 8, 60, 12),
        win::AutoRadioButton(IDC_FORMDOTS, L"圆圈    半径：", 8, 28, 70, 10),
        win::EditText(IDC_FLOORELEVATION, 80, 26, 60, 12),
        win::DefPushButton(IDOK, L"确定", 20, 50, 50, 14),
        win::PushButton(IDCANCEL, L"取消", 80, 50, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CMendLayerDlg::CMendLayerDlg() : CAcUiDialog(IDD_MENDLAYER) {}

void CMendLayerDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXTHEIGHT, m_textHeight);
    // This edit holds the circle radius in this dialog, whatever its control id says. m_form is
    // not exchanged here: ShowForm sets the radios, and their click handlers change the member.
    DDX_Text(pDX, IDC_FLOORELEVATION, m_radius);
}

BOOL CMendLayerDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    // These keys must match the ones in OnOK. ShowForm needs m_form loaded, so it follows them,
    // and UpdateData(FALSE) then fills the two edits.
    GetDialogData(_T("高度"), m_textHeight);
    GetDialogData(_T("半径"), m_radius);
    GetDialogData(_T("类型"), m_form);
    ShowForm();
    UpdateData(FALSE);
    return TRUE;
}

// Ticks the radio of the form and enables only its edit box.
void CMendLayerDlg::ShowForm()
{
    CheckDlgButton(IDC_FORMTEXT, m_form == kText ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FORMDOTS, m_form == kDots ? BST_CHECKED : BST_UNCHECKED);
    // Disabling a box does not clear it: its value is still read, and OnOK stores both height and
    // radius whichever form is chosen.
    GetDlgItem(IDC_TEXTHEIGHT)->EnableWindow(m_form == kText);
    GetDlgItem(IDC_FLOORELEVATION)->EnableWindow(m_form == kDots);
}

void CMendLayerDlg::OnText()
{
    UpdateData(TRUE);
    m_form = kText;
    ShowForm();
}

void CMendLayerDlg::OnDots()
{
    UpdateData(TRUE);
    m_form = kDots;
    ShowForm();
}

void CMendLayerDlg::OnOK()
{
    // If the edits cannot be read the dialog stays open and no value is stored, so the three
    // entries change together.
    if (!UpdateData(TRUE)) return;
    SetDialogData(_T("高度"), m_textHeight);
    SetDialogData(_T("半径"), m_radius);
    CString form;
    form.Format(_T("%d"), m_form);
    SetDialogData(_T("类型"), form);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CMendLayerDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_FORMTEXT, OnText)
ON_BN_CLICKED(IDC_FORMDOTS, OnDots)
END_MESSAGE_MAP()

void CJzTcDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_JZTC, L"建筑填充开关", 160, 120);
    t.controls = {
        win::LText(IDC_STATIC, L"建筑类别:", 8, 10, 45, 10),
        win::ComboBoxControl(IDC_JZTC_CATEGORY, 55, 8, 95, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        win::GroupBox(IDC_STATIC, L"显示方式", 8, 26, 144, 66),
        win::AutoRadioButton(IDC_JZTC_BLOCKS, L"只显示色块", 16, 38, 80, 10, WS_GROUP),
        win::AutoRadioButton(IDC_JZTC_PATTERNS, L"只显示图案", 16, 50, 80, 10),
        win::AutoRadioButton(IDC_JZTC_BOTH, L"两者均显示", 16, 62, 80, 10),
        win::AutoRadioButton(IDC_JZTC_NONE, L"两者均不显示", 16, 74, 80, 10),
        win::DefPushButton(IDOK, L"确定(&A)", 20, 98, 50, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 90, 98, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CJzTcDlg::CJzTcDlg() : CAcUiDialog(IDD_JZTC) {}

void CJzTcDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_JZTC_CATEGORY, m_index);
    // m_mode is the position within the radio group that starts here, in template order: 0 for
    // blocks, 1 for patterns, 2 for both, 3 for neither, and -1 when none is ticked. Reordering
    // the radios would change these values.
    DDX_Radio(pDX, IDC_JZTC_BLOCKS, m_mode);
}

BOOL CJzTcDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    // No categories are known, so the list stays empty.
    UpdateData(FALSE);
    return TRUE;
}

void CJzTcDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    // With nothing selected the category is empty.
    m_category.Empty();
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_JZTC_CATEGORY));
    // An index of -1 means no selection, and an empty list has a count of 0, so in both cases the
    // text is not fetched and m_category stays empty.
    if (list && m_index >= 0 && m_index < list->GetCount()) list->GetLBText(m_index, m_category);
    EndDialog(IDOK);
}
