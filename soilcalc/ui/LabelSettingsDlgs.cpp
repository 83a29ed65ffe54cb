/*
 * Builds the two label settings dialogs and moves their values between the dialog data store, the
 * m_settings models and the controls. OnInitDialog reads the store into the model and shows it;
 * the closing buttons read the controls back, check the text height and write the store. The first
 * dialog's store keys end in 1, which keeps its precision and text height apart from those of the
 * second.
 */
#include "soilcalc/ui/LabelSettingsDlgs.h"

#include "win/Resources.h"

namespace {

// The list index is itself the number of decimals: index 2 is "0.01". Both dialogs exchange and
// store that index, so reordering the entries would change the meaning of stored settings.
const std::vector<std::wstring> kPrecisions = {L"0", L"0.1", L"0.01", L"0.001", L"0.0001", L"0.00001"};

}  // namespace

CTfBzDlg::CTfBzDlg() : CAcUiDialog(IDD) {}

void CTfBzDlg::RegisterTemplate(HINSTANCE module)
{
    // The combo boxes' heights of 60 and 80 cover the dropped list too, not just the closed box.
    win::RegisterDialog(
        module, win::MakeDialog(
                    IDD, L"土方标注设置", 150, 84,
                    {
                        win::LText(IDC_STATIC, L"标注单位：", 10, 10, 50, 10),
                        win::ComboBoxControl(IDC_UNIT, 65, 8, 75, 60, CBS_DROPDOWNLIST | WS_TABSTOP, {L"方", L"千方"}),
                        win::LText(IDC_STATIC, L"标注精度：", 10, 28, 50, 10),
                        win::ComboBoxControl(IDC_PRECISION, 65, 26, 75, 80, CBS_DROPDOWNLIST | WS_TABSTOP, kPrecisions),
                        win::LText(IDC_STATIC, L"字高：", 10, 46, 50, 10),
                        win::EditText(IDC_HEIGHT, 65, 44, 75, 14),
                        win::DefPushButton(IDOK, L"确定", 20, 64, 50, 14),
                        win::PushButton(IDCANCEL, L"取消", 80, 64, 50, 14),
                    }));
}

void CTfBzDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_UNIT, m_settings.unit);
    DDX_CBIndex(pDX, IDC_PRECISION, m_settings.decimals);
    DDX_Text(pDX, IDC_HEIGHT, m_settings.height);
}

BOOL CTfBzDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    GetDialogData(_T("标注单位1"), m_settings.unit);
    GetDialogData(_T("精度1"), m_settings.decimals);
    GetDialogData(_T("字体高度1"), m_settings.height);
    // The base OnInitDialog has already filled the controls from the model's defaults, so the
    // values read since then need this second transfer to appear.
    UpdateData(FALSE);
    return TRUE;
}

// Serves both closing buttons. Unit and precision are stored even when the height is refused;
// m_settings.height keeps the typed text either way, so that OnOK can test it again.
void CTfBzDlg::Store()
{
    UpdateData(TRUE);
    CString text;
    text.Format(_T("%d"), m_settings.unit);
    SetDialogData(_T("标注单位1"), text);
    text.Format(_T("%d"), m_settings.decimals);
    SetDialogData(_T("精度1"), text);
    // A height that is no positive number is not kept.
    CString reason;
    if (ValidTextHeight(m_settings.height, reason)) SetDialogData(_T("字体高度1"), m_settings.height);
}

void CTfBzDlg::OnOK()
{
    // Storing comes before the check: with a height of "-2" the new unit and precision are kept,
    // the stored height stays as it was, and the dialog remains open with the message.
    Store();
    CString reason;
    if (!ValidTextHeight(m_settings.height, reason)) {
        AfxMessageBox(reason);
        return;
    }
    EndDialog(IDOK);
}

// Keeps the entries but drops a bad height without a message. RunSettingsDialog returns false
// here, so its caller's settings stay unchanged although the store has the new values.
void CTfBzDlg::OnCancel()
{
    Store();
    EndDialog(IDCANCEL);
}

CDimShowDlg::CDimShowDlg() : CAcUiDialog(IDD) {}

void CDimShowDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"标注显示控制", 150, 110,
                                                {
                                                    win::AutoCheckBox(IDC_NATURAL, L"显示自然标高", 10, 8, 80, 10),
                                                    win::AutoCheckBox(IDC_DESIGN, L"显示设计标高", 10, 22, 80, 10),
                                                    win::AutoCheckBox(IDC_DIFFERENCE, L"显示高差", 10, 36, 80, 10),
                                                    win::LText(IDC_STATIC, L"精度:", 10, 54, 40, 10),
                                                    win::ComboBoxControl(IDC_PRECISION, 55, 52, 85, 80,
                                                                         CBS_DROPDOWNLIST | WS_TABSTOP, kPrecisions),
                                                    win::LText(IDC_STATIC, L"字高:", 10, 72, 40, 10),
                                                    win::EditText(IDC_HEIGHT, 55, 70, 85, 14),
                                                    win::DefPushButton(IDOK, L"确定", 20, 90, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 80, 90, 50, 14),
                                                }));
}

void CDimShowDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_NATURAL, m_settings.showNatural);
    DDX_Check(pDX, IDC_DESIGN, m_settings.showDesign);
    DDX_Check(pDX, IDC_DIFFERENCE, m_settings.showDifference);
    DDX_CBIndex(pDX, IDC_PRECISION, m_settings.decimals);
    DDX_Text(pDX, IDC_HEIGHT, m_settings.height);
}

BOOL CDimShowDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    GetDialogData(_T("显示自然标高"), m_settings.showNatural);
    GetDialogData(_T("显示设计标高"), m_settings.showDesign);
    GetDialogData(_T("显示高差"), m_settings.showDifference);
    GetDialogData(_T("精度"), m_settings.decimals);
    GetDialogData(_T("字体高度"), m_settings.height);
    UpdateData(FALSE);
    return TRUE;
}

// Unlike the volume label dialog, this one checks before the first write, so a refused height
// leaves the whole stored set as it was.
void CDimShowDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    CString text;
    if (!ValidTextHeight(m_settings.height, text)) {
        AfxMessageBox(text);
        return;
    }
    // The first entry has to spell out its pair type, because the list's element type is deduced
    // from it; the bare braces after it are converted to that type.
    for (const auto& [key, value] : {std::pair<const ACHAR*, int>{_T("显示自然标高"), m_settings.showNatural},
                                     {_T("显示设计标高"), m_settings.showDesign},
                                     {_T("显示高差"), m_settings.showDifference},
                                     {_T("精度"), m_settings.decimals}}) {
        text.Format(_T("%d"), value);
        SetDialogData(key, text);
    }
    SetDialogData(_T("字体高度"), m_settings.height);
    EndDialog(IDOK);
}
