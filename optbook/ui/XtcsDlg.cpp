/*
 * Edits the scale, text height and unit setting as copies of the values in g_Optbook. Changing the
 * unit recalculates the scale in the dialog alone; g_Optbook and the drawing change only once OnOK
 * has accepted both numbers.
 */
#include "optbook/ui/XtcsDlg.h"

#include "base/settings/DistOptbook.h"
#include "optbook/core/SettingsText.h"
#include "win/AfxCore.h"

CXtcsDlg::CXtcsDlg(CWnd* parent) : CAcUiDialog(IDD, parent), unitIndex(0) {}

BEGIN_MESSAGE_MAP(CXtcsDlg, CAcUiDialog)
ON_CBN_SELCHANGE(256, OnSelchangeUnit)
END_MESSAGE_MAP()

void CXtcsDlg::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
    DDX_CBString(dx, 218, scaleText);
    DDX_Text(dx, 219, textHeightText);
    DDX_CBIndex(dx, 256, unitIndex);
}

BOOL CXtcsDlg::OnInitDialog()
{
    // The members are filled before the base call, whose UpdateData(FALSE) puts them into the
    // controls.
    textHeightText = g_Optbook.textHeight;
    unitIndex = g_Optbook.unitConversion;
    scaleText = g_Optbook.drawScale;
    CAcUiDialog::OnInitDialog();
    return TRUE;
}

void CXtcsDlg::OnSelchangeUnit()
{
    // The old index must be saved before UpdateData overwrites it, since the new scale depends on
    // both units.
    const int previous = unitIndex;
    UpdateData(TRUE);
    scaleText = ScaleAfterUnitChange(previous, unitIndex, scaleText);
    UpdateData(FALSE);
}

// A scale or text height that is not a positive number would stall every command that divides by it.
void CXtcsDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    if (!IsPositiveNumber(scaleText) || !IsPositiveNumber(textHeightText)) {
        AfxMessageBox(_T("请输入大于0的数值"));
        return;
    }
    g_Optbook.textHeight = textHeightText;
    g_Optbook.unitConversion = unitIndex;
    g_Optbook.drawScale = scaleText;
    g_Optbook.WriteXtcs();
    EndDialog(IDOK);
}
