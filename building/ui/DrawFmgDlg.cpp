/*
 * Edits two series of sixteen wind values, frequency and mean speed, through a single ring of edit
 * boxes. m_values mirrors the boxes and belongs to the tab on show, while m_frequencies and
 * m_speeds hold the full series. A tab change saves the boxes into the series being left and loads
 * the other. OK saves the visible tab, recomputes which directions are drawn and writes both
 * series to the store.
 */
#include "building/ui/DrawFmgDlg.h"

#include <cmath>

#include "building/ui/DialogIds.h"
#include "ge/AcGeConstants.h"
#include "win/Resources.h"

// The position in this table is the direction index, i * 22.5 degrees counter-clockwise from east.
// Template, data exchange and enabling all rely on that order, so the ids can't be sorted.
const int kRoseEdits[16] = {8029, 2728, 3019, 2518, 2037, 2616, 1268, 6020,
                            1021, 2022, 5023, 6024, 2025, 2926, 7237, 3030};

void CDrawFmgDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_DRAWFMG, L"绘制风玫瑰", 260, 200);
    t.controls = {
        win::Control(IDC_FMG_TABS, L"SysTabControl32", L"", WS_TABSTOP, 6, 6, 170, 188),
        win::LText(IDC_STATIC, L"北", 88, 62, 10, 10),
        win::LText(IDC_STATIC, L"西", 58, 104, 10, 10),
        win::LText(IDC_STATIC, L"南", 88, 146, 10, 10),
        win::LText(IDC_STATIC, L"东", 118, 104, 10, 10),
        win::LText(IDC_STATIC, L"风玫瑰名称：", 182, 10, 70, 10),
        win::EditText(IDC_FMG_NAME, 182, 22, 70, 12),
        win::LText(IDC_STATIC, L"方位数：", 182, 42, 70, 10),
        win::ComboBoxControl(IDC_FMG_COUNT, 182, 54, 70, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, {L"16", L"8"}),
        win::LText(IDC_STATIC, L"绘制比例：", 182, 74, 70, 10),
        win::EditText(IDC_FMG_FACTOR, 182, 86, 70, 12),
        win::DefPushButton(IDOK, L"确定(&A)", 182, 160, 70, 14),
        win::PushButton(IDCANCEL, L"取消(&C)", 182, 178, 70, 14),
    };
    // The sixteen direction edits on a ring around the four labels, east first, counter-clockwise.
    for (int i = 0; i < 16; ++i) {
        // Dialog y grows downwards, so the sine is subtracted to put north on top. Index 0 lands
        // at (140, 102), index 4 at (76, 32) and index 8 at (12, 102).
        const double a = i * AcGe::kPi / 8;
        t.controls.push_back(
            win::EditText(kRoseEdits[i], 76 + int(64 * std::cos(a)), 102 - int(70 * std::sin(a)), 30, 12));
    }
    win::RegisterDialog(module, t);
}

CDrawFmgDlg::CDrawFmgDlg(CWnd* parent) : CAcUiDialog(IDD_DRAWFMG, parent)
{
    for (CString& value : m_values) value = _T("10");
}

CTabCtrl* CDrawFmgDlg::Tabs() { return static_cast<CTabCtrl*>(GetDlgItem(IDC_FMG_TABS)); }

void CDrawFmgDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FMG_NAME, m_name);
    // m_count is the combo's row and not a number of directions: 0 means 16 and 1 means 8.
    DDX_CBIndex(pDX, IDC_FMG_COUNT, m_count);
    DDX_Text(pDX, IDC_FMG_FACTOR, m_factor);
    for (int i = 0; i < 16; ++i) DDX_Text(pDX, kRoseEdits[i], m_values[i]);
}

// Reads m_values and not the controls, so UpdateData(TRUE) must come first when typed text
// matters. With 8 directions the odd indexes are marked not shown but keep their value: index 3
// (67.5 degrees) gets 0, index 4 (90 degrees) gets 1.
std::vector<FMGITEM> CDrawFmgDlg::FromEdits() const
{
    std::vector<FMGITEM> list(16);
    for (int i = 0; i < 16; ++i) {
        list[size_t(i)].angle = i * 22.5;
        list[size_t(i)].value = m_values[i];
        list[size_t(i)].shown = m_count == 0 || i % 2 == 0 ? 1 : 0;
    }
    return list;
}

// A list shorter than 16 leaves the remaining boxes as they were.
void CDrawFmgDlg::ShowList(const std::vector<FMGITEM>& list)
{
    for (size_t i = 0; i < list.size() && i < 16; ++i) m_values[i] = list[i].value;
    UpdateData(FALSE);
}

// On success both lists have 16 entries and m_values holds the frequencies, matching the first
// tab. A missing key stops the reading with the lists part-filled, so the caller must replace
// them.
bool CDrawFmgDlg::LoadStored()
{
    GetDialogData(_T("绘制比例"), m_factor);
    GetDialogData(_T("绘制类型"), m_count);
    GetDialogData(_T("风玫瑰名称"), m_name);
    m_frequencies.clear();
    m_speeds.clear();
    for (int i = 0; i < 16; ++i) {
        CString key, frequency, speed;
        key.Format(_T("风向频率%d"), i + 1);
        if (!GetDialogData(key, frequency)) return false;
        m_frequencies.push_back({i * 22.5, frequency, 1});
        m_values[i] = frequency;
        key.Format(_T("平均风速%d"), i + 1);
        if (!GetDialogData(key, speed)) return false;
        m_speeds.push_back({i * 22.5, speed, 1});
    }
    return true;
}

// Odd indexes are the directions in between, such as 22.5 and 67.5 degrees. m_count must be
// current before the call.
void CDrawFmgDlg::EnableOddDirections()
{
    for (int i = 1; i < 16; i += 2)
        if (CWnd* edit = GetDlgItem(kRoseEdits[i])) edit->EnableWindow(m_count == 0);
}

BOOL CDrawFmgDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    // Without a full stored set both series start from m_values, where the constructor put "10"
    // and LoadStored any frequencies it had read.
    if (!LoadStored()) m_frequencies = m_speeds = FromEdits();
    m_firstShow = 0;
    UpdateData(FALSE);
    EnableOddDirections();
    Tabs()->InsertItem(0, _T("风向频率"));
    Tabs()->InsertItem(1, _T("平均风速"));
    // Selecting a tab from code sends no TCN_SELCHANGE, so OnTabChange doesn't run. The first tab
    // is right because m_values holds frequencies at this point.
    Tabs()->SetCurSel(0);
    return TRUE;
}

// The notification comes after the selection has moved, so a current tab of 1 means that the
// frequencies were just left.
void CDrawFmgDlg::OnTabChange(NMHDR*, LRESULT* result)
{
    UpdateData(TRUE);
    // The edit texts belong to the tab just left.
    if (Tabs()->GetCurSel() == 1) {
        m_frequencies = FromEdits();
        ShowList(m_speeds);
    } else {
        m_speeds = FromEdits();
        ShowList(m_frequencies);
    }
    if (result) *result = 0;
}

void CDrawFmgDlg::OnCountChange()
{
    UpdateData(TRUE);
    EnableOddDirections();
}

// The visible tab's texts may not be in its list yet, so they are saved first. Here the current
// tab names the series in the boxes, the reverse of OnTabChange.
void CDrawFmgDlg::OnOK()
{
    if (!UpdateData(TRUE)) return;
    (Tabs()->GetCurSel() == 1 ? m_speeds : m_frequencies) = FromEdits();
    // The count may have changed since the other series was last saved, so the flags are set again
    // for both.
    for (std::vector<FMGITEM>* list : {&m_frequencies, &m_speeds})
        for (size_t i = 0; i < list->size(); ++i) (*list)[i].shown = m_count == 0 || i % 2 == 0 ? 1 : 0;
    for (int i = 0; i < 16; ++i) {
        CString key;
        // Keys count from 1 while indexes count from 0, as in LoadStored: index 0 is stored under
        // "风向频率1".
        key.Format(_T("风向频率%d"), i + 1);
        SetDialogData(key, m_frequencies[size_t(i)].value);
        key.Format(_T("平均风速%d"), i + 1);
        SetDialogData(key, m_speeds[size_t(i)].value);
    }
    SetDialogData(_T("绘制比例"), m_factor);
    CString count;
    count.Format(_T("%d"), m_count);
    SetDialogData(_T("绘制类型"), count);
    SetDialogData(_T("风玫瑰名称"), m_name);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDrawFmgDlg, CAcUiDialog)
ON_NOTIFY(TCN_SELCHANGE, IDC_FMG_TABS, OnTabChange)
ON_CBN_SELCHANGE(IDC_FMG_COUNT, OnCountChange)
END_MESSAGE_MAP()
