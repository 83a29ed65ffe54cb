/*
 * Keeps an editable table of slope levels on screen and turns it into fill and cut volumes. The
 * texts in m_table are the master copy: adding or removing a level changes them and redraws the
 * list, while a finished in-place edit writes its text to both. Computing parses the whole table
 * through Levels, which gives back either numbers or a message for the user, and passes accepted
 * levels to BuildEdgeSlope between the two editor-command calls. The final slope stays in the last
 * row through every insertion and removal.
 */
#include "soilcalc/ui/BpJsDlg.h"

#include <cmath>
#include <utility>

#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/EdgeSlope.h"
#include "soilcalc/volist/VoInPlaceEdit.h"
#include "win/Resources.h"

namespace {

// Writes each row's 1-based position into its first cell, so a row must have at least one cell.
void Renumber(std::vector<std::vector<CString>>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) rows[i][0].Format(_T("%d"), static_cast<int>(i + 1));
}

}  // namespace

void SlopeTable::Add()
{
    // Inserting before the last row needs a table that is not empty. From the two default rows,
    // the new level lands at index 1 and the final slope moves to index 2, renumbered "3".
    rows.insert(rows.end() - 1, {_T(""), _T("--"), _T("-1.0"), _T("1.0")});
    Renumber(rows);
}

void SlopeTable::Remove()
{
    // end() - 2 needs two rows; stopping here also keeps the final slope from being removed.
    if (rows.size() < 2) return;
    rows.erase(rows.end() - 2);
    Renumber(rows);
}

CString SlopeTable::Levels(std::vector<SlopeLevel>& levels) const
{
    levels.clear();
    // The first bad row ends the check and leaves the rows before it in levels, so a caller must
    // test the message before using them.
    for (size_t i = 0; i < rows.size(); ++i) {
        SlopeLevel level;
        level.slope = TextToNumber(rows[i][1]);
        level.height = TextToNumber(rows[i][2]);
        level.width = TextToNumber(rows[i][3]);
        CString message;
        // A value beyond the doubles ("1e400") would make the slope's geometry endless.
        const std::pair<double, const ACHAR*> values[] = {
            {level.slope, _T("坡度")}, {level.height, _T("高度")}, {level.width, _T("宽度")}};
        for (const auto& [value, name] : values)
            if (!std::isfinite(value)) {
                message.Format(_T("第%d级参数不合理,\"%s\"参数必须是有限的数"), static_cast<int>(i + 1), name);
                return message;
            }
        if (i + 1 == rows.size() && level.slope == 0) return _T("最后一级坡度参数不合理,\"坡度\"参数必须非0");
        // One of the two may be zero: height "0" with width "1.0" passes, while "0" with "0" is
        // refused.
        if (i + 1 < rows.size() && level.height == 0 && level.width == 0) {
            message.Format(_T("第%d级参数不合理,\"宽度\"和\"高度\"参数不能同时为0"), static_cast<int>(i + 1));
            return message;
        }
        levels.push_back(level);
    }
    return CString();
}

CBpJsDlg::CBpJsDlg() : CAcUiDialog(IDD) {}

void CBpJsDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(
            IDD, L"边坡计算", 220, 150,
            {
                win::Control(IDC_LEVELS, WC_LISTVIEWW, L"",
                             LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 6, 6, 170, 90),
                win::PushButton(IDC_ADD, L"添加", 182, 6, 32, 14),
                win::PushButton(IDC_REMOVE, L"删除", 182, 24, 32, 14),
                win::LText(IDC_STATIC, L"填方(m^3):", 6, 104, 44, 10),
                win::EditText(IDC_FILL, 52, 102, 60, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                win::LText(IDC_STATIC, L"挖方(m^3):", 116, 104, 44, 10),
                win::EditText(IDC_CUT, 156, 102, 58, 14, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
                win::PushButton(IDC_COMPUTE, L"计算", 60, 128, 45, 14),
                win::PushButton(IDOK, L"退出", 115, 128, 45, 14),
            }));
}

void CBpJsDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEVELS, m_list);
    DDX_Text(pDX, IDC_FILL, m_fill);
    DDX_Text(pDX, IDC_CUT, m_cut);
}

BOOL CBpJsDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    const wchar_t* const headings[4] = {L"级数", L"坡度", L"高度", L"宽度"};
    for (int c = 0; c < 4; ++c) m_list.InsertColumn(c, headings[c], LVCFMT_LEFT, 40);
    ShowTable();
    return TRUE;
}

void CBpJsDlg::ShowTable()
{
    m_list.DeleteAllItems();
    for (size_t r = 0; r < m_table.rows.size(); ++r) {
        // The item index equals the row index in m_table; both edit handlers rely on that to find
        // the cell.
        m_list.InsertItem(static_cast<int>(r), m_table.rows[r][0]);
        for (int c = 1; c < 4; ++c) m_list.SetItemText(static_cast<int>(r), c, m_table.rows[r][c]);
    }
}

void CBpJsDlg::OnAdd()
{
    m_table.Add();
    ShowTable();
}

void CBpJsDlg::OnRemove()
{
    m_table.Remove();
    ShowTable();
}

void CBpJsDlg::OnBeginEdit(NMHDR* header, LRESULT* result)
{
    const NMLVDISPINFOW* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    *result = 1;
    // The result is already 1, which forbids the edit, so each early return below leaves the cell
    // closed.
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= static_cast<int>(m_table.rows.size()) || column < 0 || column > 3) return;
    if (!SlopeTable::Editable(column, m_table.rows[static_cast<size_t>(row)][static_cast<size_t>(column)])) return;
    m_editRow = row;
    m_editColumn = column;
    m_editor = m_list.EditSubLabel(row, column);
    *result = 0;
}

void CBpJsDlg::OnEndEdit(NMHDR* header, LRESULT* result)
{
    const NMLVDISPINFOW* info = reinterpret_cast<const NMLVDISPINFOW*>(header);
    *result = 0;
    m_editor = nullptr;
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= static_cast<int>(m_table.rows.size()) || column < 1 || column > 3) return;
    CString text = info->item.pszText ? info->item.pszText : _T("");
    text.Trim();
    // A cancelled edit arrives as a null text and ends here like a blank one, keeping the old
    // cell.
    if (text.IsEmpty()) return;
    m_table.rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    m_list.SetItemText(row, column, text);
}

void CBpJsDlg::OnCompute()
{
    std::vector<SlopeLevel> levels;
    const CString refusal = m_table.Levels(levels);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    BeginEditorCommand();
    double fill = 0, cut = 0;
    const int built = BuildEdgeSlope(levels, fill, cut);
    CompleteEditorCommand();
    // When nothing was built, the totals of the previous run stay in the fields.
    if (!built) return;
    m_fill.Format(_T("%0.2f"), fill);
    m_cut.Format(_T("%0.2f"), cut);
    SetDlgItemText(IDC_FILL, m_fill);
    SetDlgItemText(IDC_CUT, m_cut);
}

// The end of an edit is reported under the in-place editor's id, not the list's.
BEGIN_MESSAGE_MAP(CBpJsDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_COMPUTE, OnCompute)
ON_NOTIFY(LVN_BEGINLABELEDITW, IDC_LEVELS, OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDITW, CVoListCtrl::IDC_IN_PLACE_EDIT, OnEndEdit)
END_MESSAGE_MAP()
