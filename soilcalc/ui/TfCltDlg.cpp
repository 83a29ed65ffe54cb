/*
 * Computes the cut and fill of a chosen region and shifts the design elevations of its corner
 * blocks, both from one dialog. m_number decides which region the buttons work on. Calculating
 * balances the region's totals against the module's borrow and spoil volumes, shows the result and
 * writes it into the region's record. Adjusting rewrites block attributes and the running total,
 * but the volumes on display stay those of the last calculation until it is run again.
 */
#include "soilcalc/ui/TfCltDlg.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/layer/LayerParam.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/EarthworkSettings.h"
#include "win/Resources.h"

CTfCltDlg::CTfCltDlg(const AcArray<int>& numbers) : CAcUiDialog(IDD), m_numbers(numbers)
{
    // Has to match the entry that OnInitDialog selects, so that the buttons work before the user
    // touches the list.
    if (!m_numbers.isEmpty()) m_number = m_numbers[0];
}

void CTfCltDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(IDD, L"土方计算", 200, 150,
                        {
                            win::LText(IDC_STATIC, L"区域编号:", 10, 10, 60, 10),
                            win::ComboBoxControl(IDC_REGION, 80, 8, 60, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                            win::LText(IDC_STATIC, L"标高增量(m)：", 10, 28, 60, 10),
                            win::EditText(IDC_INCREMENT, 80, 26, 60, 14),
                            win::LText(IDC_STATIC, L"增量累积(m)：", 10, 46, 60, 10),
                            win::LText(IDC_TOTAL, L"0.00", 80, 46, 60, 10),
                            win::LText(IDC_STATIC, L"挖方(m^3)：", 10, 64, 60, 10),
                            win::EditText(IDC_CUT, 80, 62, 60, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                            win::LText(IDC_STATIC, L"填方(m^3)：", 10, 82, 60, 10),
                            win::EditText(IDC_FILL, 80, 80, 60, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                            win::LText(IDC_STATIC, L"挖填差(%)：", 10, 100, 60, 10),
                            win::EditText(IDC_PERCENT, 80, 98, 60, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                            win::Control(IDC_PROGRESS, PROGRESS_CLASSW, L"", 0, 10, 118, 180, 8),
                            win::PushButton(IDC_CALCULATE, L"计算", 150, 8, 45, 14),
                            win::PushButton(IDC_ADJUST, L"调整设计标高", 150, 26, 45, 14),
                            win::PushButton(IDCANCEL, L"退出", 150, 130, 45, 14),
                        }));
}

void CTfCltDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    // The first exchange attaches m_progress to its control; before that the bar can't be used.
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Text(pDX, IDC_INCREMENT, m_increment);
    DDX_Text(pDX, IDC_TOTAL, m_total);
    DDX_Text(pDX, IDC_CUT, m_cut);
    DDX_Text(pDX, IDC_FILL, m_fill);
    DDX_Text(pDX, IDC_PERCENT, m_percent);
}

BOOL CTfCltDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REGION));
    for (int i = 0; i < m_numbers.length(); ++i) {
        CString text;
        text.Format(_T("%d"), m_numbers[i]);
        pCombo->AddString(text);
    }
    // Selecting from code sends no CBN_SELCHANGE, so OnRegionChange doesn't run here and m_number
    // keeps the constructor's value.
    pCombo->SetCurSel(0);
    UpdateData(FALSE);
    return TRUE;
}

void CTfCltDlg::OnRegionChange()
{
    CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_REGION));
    CString text;
    // GetCurSel gives -1 when nothing is selected, which is no valid index for GetLBText.
    if (pCombo->GetCurSel() >= 0) pCombo->GetLBText(pCombo->GetCurSel(), text);
    m_number = static_cast<int>(TextToNumber(text));
}

// Keeps m_increment equal to the edit box at each change. The button handlers never read the
// controls back, and their closing UpdateData(FALSE) would otherwise put the old increment into
// the box.
void CTfCltDlg::OnIncrementChange() { GetDlgItemText(IDC_INCREMENT, m_increment); }

void CTfCltDlg::OnCalculate()
{
    const AcDbObjectId region = FindRegionByNumber(m_number);
    double fill = 0, cut = 0;
    CalcRegionEarthwork(region, 0, &m_progress, fill, cut);
    // The signs of the raw totals don't matter, since Of takes absolute values: a fill of -300 and
    // a cut of 500 with a borrow of 100 and no spoil give cut 400, fill 300 and 25 percent.
    const EarthworkBalance balance =
        EarthworkBalance::Of(fill, cut, TextToNumber(g_borrowVolume), TextToNumber(g_spoilVolume));
    m_cut = balance.CutText();
    m_fill = balance.FillText();
    m_percent = balance.PercentText();
    CTfqy record;
    // The record is read first so that its other fields survive the write. The stored totals are
    // the balanced ones, after borrow and spoil; if the read fails, nothing is written.
    if (record.GetFrom(region)) {
        record.fillTotal = balance.fill;
        record.cutTotal = balance.cut;
        record.SetTo(region);
    }
    acedUpdateDisplay();
    UpdateData(FALSE);
}

void CTfCltDlg::OnAdjust()
{
    const double d = TextToNumber(m_increment);
    // Tested before anything changes: an infinite or NaN increment would spread into the total and
    // every design elevation of the region.
    if (!std::isfinite(d)) {
        AfxMessageBox(_T("标高增量必须是有限的数"));
        return;
    }
    // The total lives in its text: "0.00" plus 3 becomes "3.000", then "6.000". It runs on for as
    // long as the dialog is open, also when another region is chosen.
    m_total.Format(_T("%0.3f"), TextToNumber(m_total) + d);
    AcDbObjectIdArray blocks;
    CollectRegionCornerBlocks(m_number, blocks);
    m_progress.SetStep(1);
    m_progress.SetRange32(0, blocks.length());
    // The order of the tags fixes the indexes used below: 0 natural elevation, 1 design elevation,
    // 2 difference.
    CStringArray tags;
    tags.Add(_T("自然标高"));
    tags.Add(_T("设计标高"));
    tags.Add(_T("高差"));
    for (int i = 0; i < blocks.length(); ++i) {
        m_progress.SetPos(i);
        CStringArray values;
        GetAttValuesByTags(blocks[i], tags, values);
        const double natural = TextToNumber(values[0]);
        const double design = TextToNumber(values[1]) + d;
        CStringArray written;
        CString text;
        text.Format(_T("%0.2f"), natural);
        written.Add(text);
        text.Format(_T("%0.2f"), design);
        written.Add(text);
        // A natural elevation of 10.00 and a design elevation of 12.50 raised by 3 give 15.50 and
        // a difference of 5.50.
        text.Format(_T("%0.2f"), design - natural);
        written.Add(text);
        // The natural elevation is written back as read: only the two changed tags are set.
        CStringArray changedTags, changed;
        changedTags.Add(tags[1]);
        changed.Add(written[1]);
        changedTags.Add(tags[2]);
        changed.Add(written[2]);
        MendAttDef(blocks[i], changedTags, changed);
    }
    acedUpdateDisplay();
    UpdateData(FALSE);
    m_progress.SetPos(0);
}

BEGIN_MESSAGE_MAP(CTfCltDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_REGION, OnRegionChange)
ON_EN_CHANGE(IDC_INCREMENT, OnIncrementChange)
ON_BN_CLICKED(IDC_CALCULATE, OnCalculate)
ON_BN_CLICKED(IDC_ADJUST, OnAdjust)
END_MESSAGE_MAP()

void cmdCalculateEarthwork()
{
    CLayer layer(_T("土方"), _T("土方零线"), 1);
    AcDbObjectIdArray ids;
    AcArray<int> numbers;
    CollectRegions(ids, numbers);
    // Without regions the list would be empty and m_number would stay 0, so the command ends
    // before making the dialog.
    if (numbers.isEmpty()) {
        acutPrintf(_T("\n没有定义土方区域"));
        return;
    }
    soilcalcmodule::ResourceScope resources;
    CTfCltDlg::RegisterTemplate(soilcalcmodule::Instance());
    CTfCltDlg dialog(numbers);
    dialog.DoModal();
}
