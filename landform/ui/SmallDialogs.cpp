/*
 * Runs four small modal dialogs that hand their results over in public fields. Two of them, for
 * the label switches and the template name, only exchange those fields with their controls. The
 * block conversion dialog does without field exchange: SetMode keeps the radio buttons, the
 * enabled combos and m_mode in step, OnOK copies the tags the mode needs, and Mode() packs them
 * for the caller. The contour dialog keeps its numbers as text and checks them on OK.
 */
#include "landform/ui/SmallDialogs.h"

#include <cmath>

#include "landform/core/SpotValues.h"
#include "win/Resources.h"

CDimLsdSet::CDimLsdSet() : CAcUiDialog(IDD) {}

void CDimLsdSet::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"离散点标注设置", 150, 70,
                                                {
                                                    win::AutoCheckBox(IDC_TEXT, L"标注标高文字", 10, 10, 80, 10),
                                                    win::AutoCheckBox(IDC_CIRCLE, L"标注标记圆", 10, 26, 80, 10),
                                                    win::DefPushButton(IDOK, L"确定", 20, 48, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 80, 48, 50, 14),
                                                }));
}

// The base OnOK triggers the exchange back into the fields, so after Cancel they still hold what
// the caller preset.
void CDimLsdSet::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_TEXT, m_text);
    DDX_Check(pDX, IDC_CIRCLE, m_circle);
}

CBlfToLsdDlg::CBlfToLsdDlg() : CAcUiDialog(IDD) {}

void CBlfToLsdDlg::RegisterTemplate(HINSTANCE module)
{
    // WS_GROUP on the first radio button puts the three in one group, so that checking one clears
    // the others.
    win::RegisterDialog(
        module, win::MakeDialog(
                    IDD, L"属性块转离散点", 180, 120,
                    {
                        win::AutoRadioButton(IDC_INSERTION, L"采用插入点Z值", 10, 8, 100, 10, WS_GROUP),
                        win::AutoRadioButton(IDC_ONE, L"单个属性", 10, 24, 60, 10),
                        win::ComboBoxControl(IDC_TAG, 75, 22, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                        win::AutoRadioButton(IDC_TWO, L"多个属性", 10, 42, 60, 10),
                        win::LText(IDC_STATIC, L"整数部分:", 20, 58, 50, 10),
                        win::ComboBoxControl(IDC_INTEGER, 75, 56, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                        win::LText(IDC_STATIC, L"小数部分:", 20, 76, 50, 10),
                        win::ComboBoxControl(IDC_DECIMAL, 75, 74, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                        win::DefPushButton(IDOK, L"确定", 35, 98, 50, 14),
                        win::PushButton(IDCANCEL, L"取消", 95, 98, 50, 14),
                    }));
}

// Moves no field: OnInitDialog fills the combos and OnOK reads them by hand.
void CBlfToLsdDlg::DoDataExchange(CDataExchange* pDX) { CAcUiDialog::DoDataExchange(pDX); }

BOOL CBlfToLsdDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // The three combos offer the same tags, whichever mode is active, so switching modes later
    // only has to enable or disable them.
    for (int id : {IDC_TAG, IDC_INTEGER, IDC_DECIMAL}) {
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(id));
        for (const CString& tag : m_tags) pCombo->AddString(tag);
        // With no tags there is nothing to select, and OnOK then reads an empty string.
        pCombo->SetCurSel(0);
    }
    // Runs after the combos are filled and sends the caller's preset through the same checks as a
    // click.
    SetMode(m_mode);
    return TRUE;
}

void CBlfToLsdDlg::SetMode(int mode)
{
    // Integer and decimal parts need two attributes, so a preset mode 2 with a single tag falls
    // back to 0, the insertion point.
    if (mode == 2 && m_tags.GetSize() < 2) mode = 0;
    m_mode = mode;
    // Relies on the three radio ids being consecutive and in mode order: mode 1 gives 2125 + 1 =
    // 2126, which is IDC_ONE.
    CheckRadioButton(IDC_INSERTION, IDC_TWO, IDC_INSERTION + mode);
    GetDlgItem(IDC_TWO)->EnableWindow(m_tags.GetSize() >= 2);
    GetDlgItem(IDC_TAG)->EnableWindow(mode == 1);
    GetDlgItem(IDC_INTEGER)->EnableWindow(mode == 2);
    GetDlgItem(IDC_DECIMAL)->EnableWindow(mode == 2);
}

void CBlfToLsdDlg::OnInsertion() { SetMode(0); }
void CBlfToLsdDlg::OnOne() { SetMode(1); }
void CBlfToLsdDlg::OnTwo() { SetMode(2); }

void CBlfToLsdDlg::OnOK()
{
    // Returns the text of the chosen entry, or an empty string when the combo has no selection.
    auto selected = [this](int id) {
        CString text;
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(id));
        const int index = pCombo->GetCurSel();
        if (index >= 0) pCombo->GetLBText(index, text);
        return text;
    };
    // The combos exist only while the dialog is open, so the tags are copied before the base class
    // closes it. Tags of the modes not chosen keep their earlier values.
    if (m_mode == 1) m_tag = selected(IDC_TAG);
    if (m_mode == 2) {
        m_integerTag = selected(IDC_INTEGER);
        m_decimalTag = selected(IDC_DECIMAL);
    }
    CAcUiDialog::OnOK();
}

// Works from the fields alone, so it can be called when the window is gone. Mode 0 adds no tags;
// mode 2 lists the integer tag first, then the decimal one.
BlockElevationMode CBlfToLsdDlg::Mode() const
{
    BlockElevationMode mode;
    mode.mode = m_mode;
    if (m_mode == 1) mode.tags = {m_tag};
    if (m_mode == 2) mode.tags = {m_integerTag, m_decimalTag};
    return mode;
}

BEGIN_MESSAGE_MAP(CBlfToLsdDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_INSERTION, OnInsertion)
ON_BN_CLICKED(IDC_ONE, OnOne)
ON_BN_CLICKED(IDC_TWO, OnTwo)
END_MESSAGE_MAP()

CCreateMbDlg::CCreateMbDlg() : CDialog(IDD) {}

void CCreateMbDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"模板名称", 160, 60,
                                                {
                                                    win::LText(IDC_STATIC, L"名称：", 10, 12, 30, 10),
                                                    win::EditText(IDC_NAME, 42, 10, 70, 14),
                                                    win::LText(IDC_STATIC, L"例如(xyz)", 116, 12, 40, 10),
                                                    win::DefPushButton(IDOK, L"确定", 25, 38, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 85, 38, 50, 14),
                                                }));
}

// Field exchange is all that happens to the name; whether it is already taken is settled by
// CReadLsdFileDlg::OnSaveAs.
void CCreateMbDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
}

CDgxHeightSetDlg::CDgxHeightSetDlg() : CAcUiDialog(IDD) {}

void CDgxHeightSetDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"等高线高程设置", 170, 70,
                                                {
                                                    win::LText(IDC_STATIC, L"等高距离：", 10, 10, 70, 10),
                                                    win::EditText(IDC_INTERVAL, 85, 8, 70, 14),
                                                    win::LText(IDC_STATIC, L"首条等高线高程：", 10, 28, 70, 10),
                                                    win::EditText(IDC_FIRST, 85, 26, 70, 14),
                                                    win::DefPushButton(IDOK, L"确定", 30, 48, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 90, 48, 50, 14),
                                                }));
}

// Both values travel as text, so the exchange accepts any input and judging the numbers is left to
// OnOK.
void CDgxHeightSetDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INTERVAL, m_interval);
    DDX_Text(pDX, IDC_FIRST, m_first);
}

BOOL CDgxHeightSetDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    return TRUE;
}

void CDgxHeightSetDlg::OnOK()
{
    // The check below needs the text now in the edits; until this call the fields hold the values
    // from before.
    UpdateData(TRUE);
    // Tests for finite numbers only, not for sign or size. On refusal the edits keep their text
    // for correction, but the fields already hold it too, so a caller should use them only after
    // IDOK.
    if (!std::isfinite(LeadingNumber(m_interval)) || !std::isfinite(LeadingNumber(m_first))) {
        AfxMessageBox(_T("等高距离和首条等高线高程必须是有限的数"));
        return;
    }
    CAcUiDialog::OnOK();
}
