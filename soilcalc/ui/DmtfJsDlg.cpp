/*
 * Asks for a region and a volume formula and shows a small picture of the chosen formula. The
 * pictures are drawn in code and registered together with the dialog template, so RegisterTemplate
 * has to run before a dialog is constructed, because the constructor loads them. Opening the
 * dialog fills two parallel arrays of region ids and numbers, and the combo's index serves as the
 * index into both. OK copies the choice into m_settings for the caller to read.
 */
#include "soilcalc/ui/DmtfJsDlg.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/Regions.h"
#include "win/AfxCtrls.h"
#include "win/Resources.h"

namespace {

const wchar_t* const kFormulas[3] = {L"平均断面法公式", L"圆锥台体积法公式", L"平均断面法加圆锥台体积法公式"};
const int kWidth = 120, kHeight = 48;

// A sketch of the formula: two end sections, joined by straight edges (average end area), by a tapering
// solid (frustum), or both side by side.
std::vector<COLORREF> Sketch(int formula)
{
    // Pixels are stored row by row, so a point is at y * kWidth + x. The drawing below has no
    // bounds check; coordinates must stay within 0 to 119 and 0 to 47.
    std::vector<COLORREF> pixels(size_t(kWidth) * kHeight, RGB(255, 255, 255));
    auto line = [&](int x0, int y0, int x1, int y1) {
        // One step per pixel along the longer axis leaves no gaps, and the minimum of 1 avoids
        // dividing by zero for a single point. From (30,8) to (80,20) there are 50 steps, and step
        // 25 paints (55,14).
        const int steps = std::max(std::max(std::abs(x1 - x0), std::abs(y1 - y0)), 1);
        for (int i = 0; i <= steps; ++i)
            pixels[size_t(y0 + (y1 - y0) * i / steps) * kWidth + x0 + (x1 - x0) * i / steps] = RGB(0, 0, 0);
    };
    // Draws a 50-pixel-wide outline whose right side is shortened by shrink at both ends: with 12
    // it runs from y 20 to 28 against 8 to 40 on the left.
    auto prism = [&](int x, int shrink) {
        line(x, 8, x, 40);
        line(x + 50, 8 + shrink, x + 50, 40 - shrink);
        line(x, 8, x + 50, 8 + shrink);
        line(x, 40, x + 50, 40 - shrink);
    };
    if (formula == 0) prism(30, 0);
    if (formula == 1) prism(30, 12);
    // The two outlines cover x 5 to 55 and 65 to 115, so both fit the 120-pixel width.
    if (formula == 2) {
        prism(5, 0);
        prism(65, 12);
    }
    return pixels;
}

}  // namespace

CDmtfJsDlg::CDmtfJsDlg() : CAcUiDialog(IDD)
{
    for (int i = 0; i < 3; ++i)
        m_bitmaps[i] = LoadBitmapW(soilcalcmodule::Instance(), MAKEINTRESOURCEW(IDB_FIRST_FORMULA + i));
}

CDmtfJsDlg::~CDmtfJsDlg()
{
    // The dialog owns the loaded bitmaps, as the picture control does not free them; a failed load
    // left a null.
    for (HBITMAP bitmap : m_bitmaps)
        if (bitmap) DeleteObject(bitmap);
}

void CDmtfJsDlg::RegisterTemplate(HINSTANCE module)
{
    for (int i = 0; i < 3; ++i) win::RegisterBitmapPixels(module, IDB_FIRST_FORMULA + i, kWidth, kHeight, Sketch(i));
    win::RegisterDialog(
        module, win::MakeDialog(IDD, L"断面法土方计算", 200, 130,
                                {
                                    win::LText(IDC_STATIC, L"区域编号：", 10, 10, 50, 10),
                                    win::ComboBoxControl(IDC_REGION, 65, 8, 125, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                                    win::LText(IDC_STATIC, L"计算公式：", 10, 28, 50, 10),
                                    win::ComboBoxControl(IDC_FORMULA, 65, 26, 125, 80, CBS_DROPDOWNLIST | WS_TABSTOP),
                                    win::Control(IDC_PICTURE, L"Static", L"#2052", SS_BITMAP, 40, 46, 120, 48),
                                    win::DefPushButton(IDOK, L"确定", 40, 108, 50, 14),
                                    win::PushButton(IDCANCEL, L"取消", 110, 108, 50, 14),
                                }));
}

BOOL CDmtfJsDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CollectRegions(m_regions, m_numbers);
    CComboBox* pRegions = static_cast<CComboBox*>(GetDlgItem(IDC_REGION));
    // Entries must keep the arrays' order. A sorting combo would put "10" before "2" and pair a
    // number with the wrong region.
    for (int i = 0; i < m_numbers.length(); ++i) {
        CString text;
        text.Format(_T("%d"), m_numbers[i]);
        pRegions->AddString(text);
    }
    if (!m_numbers.isEmpty()) pRegions->SetCurSel(0);
    CComboBox* pFormulas = static_cast<CComboBox*>(GetDlgItem(IDC_FORMULA));
    for (const wchar_t* formula : kFormulas) pFormulas->AddString(formula);
    pFormulas->SetCurSel(m_settings.formula);
    ShowFormula(0);
    return TRUE;
}

void CDmtfJsDlg::ShowFormula(int formula)
{
    if (formula < 0 || formula > 2) return;
    static_cast<CStatic*>(GetDlgItem(IDC_PICTURE))->SetBitmap(m_bitmaps[formula]);
}

void CDmtfJsDlg::OnFormulaChange() { ShowFormula(static_cast<CComboBox*>(GetDlgItem(IDC_FORMULA))->GetCurSel()); }

void CDmtfJsDlg::OnOK()
{
    const int region = static_cast<CComboBox*>(GetDlgItem(IDC_REGION))->GetCurSel();
    // With no regions the combo reports -1, which ends here with the dialog still open.
    if (region < 0 || region >= m_regions.length()) {
        AfxMessageBox(_T("没有找到区域编号"));
        return;
    }
    // No selection is -1 and becomes formula 0.
    m_settings.formula = std::max(0, static_cast<CComboBox*>(GetDlgItem(IDC_FORMULA))->GetCurSel());
    m_settings.region = m_regions[region];
    m_settings.number = m_numbers[region];
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDmtfJsDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_FORMULA, OnFormulaChange)
END_MESSAGE_MAP()
