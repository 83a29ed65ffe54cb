/*
 * Edits the module's four soil settings as texts. cmdSoilSettings copies the globals into the
 * dialog's model, the controls exchange with that model, and OnOK closes the dialog only once
 * SoilSettings::Valid accepts it. The globals are written after that, so cancelling leaves them
 * untouched; the calculation dialog takes its borrow and spoil volumes from the same globals.
 */
#include "soilcalc/ui/TfszDlg.h"

#include "soilcalc/module/SoilcalcModule.h"
#include "win/Resources.h"

CTfszDlg::CTfszDlg() : CDialog(IDD) {}

void CTfszDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"土方设置", 170, 100,
                                                {
                                                    win::LText(IDC_STATIC, L"最终松散系数：", 10, 10, 70, 10),
                                                    win::EditText(IDC_LOOSE, 85, 8, 75, 14),
                                                    win::LText(IDC_STATIC, L"最终压实系数：", 10, 28, 70, 10),
                                                    win::EditText(IDC_COMPACT, 85, 26, 75, 14),
                                                    win::LText(IDC_STATIC, L"取土(方)：", 10, 46, 70, 10),
                                                    win::EditText(IDC_BORROW, 85, 44, 75, 14),
                                                    win::LText(IDC_STATIC, L"弃土(方)：", 10, 64, 70, 10),
                                                    win::EditText(IDC_SPOIL, 85, 62, 75, 14),
                                                    win::DefPushButton(IDOK, L"确定(&A)", 30, 82, 50, 14),
                                                    win::PushButton(IDCANCEL, L"取消(&C)", 90, 82, 50, 14),
                                                }));
}

void CTfszDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LOOSE, m_settings.looseFactor);
    DDX_Text(pDX, IDC_COMPACT, m_settings.compactFactor);
    DDX_Text(pDX, IDC_BORROW, m_settings.borrowVolume);
    DDX_Text(pDX, IDC_SPOIL, m_settings.spoilVolume);
}

void CTfszDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    CString reason;
    // A refusal leaves the typed texts in place for correction.
    if (!m_settings.Valid(reason)) {
        AfxMessageBox(reason);
        return;
    }
    EndDialog(IDOK);
}

void cmdSoilSettings()
{
    soilcalcmodule::ResourceScope resources;
    CTfszDlg::RegisterTemplate(soilcalcmodule::Instance());
    CTfszDlg dialog;
    // The braces fill SoilSettings by position. All four members are strings, so reordering them
    // in the struct would swap settings without a compile error.
    dialog.m_settings = {g_looseFactor, g_compactFactor, g_borrowVolume, g_spoilVolume};
    if (dialog.DoModal() != IDOK) return;
    // Blanks typed around a number are stored with it, since IsNumber trims only its own copy.
    g_looseFactor = dialog.m_settings.looseFactor;
    g_compactFactor = dialog.m_settings.compactFactor;
    g_borrowVolume = dialog.m_settings.borrowVolume;
    g_spoilVolume = dialog.m_settings.spoilVolume;
}
