/*
 * Gathers species rows into a tree list used as a grid, then reads the grid back into m_rows on
 * OK. Row 0 is the header, whose eleven cells switch the table's columns; species rows start at 1,
 * and deleting and moving leave row 0 alone. Until OK the list is the only store of the data. Two
 * zero-width columns carry each row's key and kind, so these travel with it when rows are swapped.
 * Deleting or moving a row ends in Renumber, which makes column 0 match the display order again.
 */
#include "green/ui/SztjDlg.h"

#include "base/string/StringUtils.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// One entry per switchable column, in column order: number, species name, quantity and remarks
// start switched on.
const TCHAR kDefaultFlags[] = _T("是,是,否,否,否,否,否,是,否,否,是");
constexpr int kFlagColumns = 11;
// The switchable columns are 0 to 10, so the first hidden column has the same number as their
// count.
constexpr int kKeyColumn = 11;
constexpr int kKindColumn = 12;
// A COLORREF keeps red in its lowest byte.
constexpr COLORREF kRed = 255;

const ACHAR* const kHeadings[13] = {_T("编号"),    _T("树种名称"),   _T("拉丁文名"),  _T("株高(m)"),  _T("胸径(cm)"),
                                    _T("冠幅(m)"), _T("单位(密度)"), _T("数量/面积"), _T("土球(cm)"), _T("冠高"),
                                    _T("备注"),    _T(""),           _T("")};
const int kWidths[13] = {60, 90, 90, 60, 60, 60, 60, 60, 60, 60, 120, 0, 0};

}  // namespace

CSztjDlg::CSztjDlg() : CAcUiDialog(IDD) {}

void CSztjDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, win::MakeDialog(IDD, L"树种统计表", 420, 230,
                                                {
                                                    win::GroupBox(IDC_FRAME, L"", 6, 6, 408, 170),
                                                    win::AutoCheckBox(IDC_HATCHES, L"含灌木(填充)", 6, 184, 70, 12),
                                                    win::AutoCheckBox(IDC_PAD, L"补齐空行", 80, 184, 60, 12),
                                                    win::PushButton(IDC_SELECT, L"选择", 6, 206, 44, 14),
                                                    win::PushButton(IDC_APPEND, L"追加", 54, 206, 44, 14),
                                                    win::PushButton(IDC_DELETE, L"删除", 102, 206, 44, 14),
                                                    win::PushButton(IDC_UP, L"上移", 150, 206, 44, 14),
                                                    win::PushButton(IDC_DOWN, L"下移", 198, 206, 44, 14),
                                                    win::DefPushButton(IDOK, L"绘制", 318, 206, 44, 14),
                                                    win::PushButton(IDCANCEL, L"取消", 366, 206, 44, 14),
                                                }));
}

// Turns a display position, header included, into its item. Callers take null to mean there is no
// such row.
HTREEITEM CSztjDlg::Row(LPARAM index) const
{
    return reinterpret_cast<HTREEITEM>(const_cast<CTreeListCtrl&>(m_list).SendMessage(TLM_GETITEMOFROW, 0, index));
}

LPARAM CSztjDlg::RowCount() const { return const_cast<CTreeListCtrl&>(m_list).SendMessage(TLM_GETROWCOUNT); }

BOOL CSztjDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    // The switches saved by the last OK are restored; the defaults serve when nothing usable was
    // stored.
    if (!GetDialogData(_T("保存字段"), m_columnFlags) || m_columnFlags.IsEmpty()) m_columnFlags = kDefaultFlags;
    CRect frame;
    GetDlgItem(IDC_FRAME)->GetWindowRect(&frame);
    // The group box only marks the place: its screen rectangle must become client coordinates
    // before the list is created in it.
    ScreenToClient(&frame);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_EDITLABELS, frame, this, IDC_LIST);
    for (int c = 0; c < 13; ++c) m_list.InsertColumn(c, kHeadings[c], 0, kWidths[c]);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 2536);
    // Inserted before any species row, which makes it row 0.
    m_header = m_list.InsertItem(_T("0"));
    CStringArray flags;
    JxString(m_columnFlags, _T(","), flags);
    // A stored text with too few parts leaves the remaining columns switched off.
    for (int c = 0; c < kFlagColumns; ++c) SetFlag(c, c < flags.GetSize() && flags[c] == _T("是"));
    return TRUE;
}

void CSztjDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_HATCHES, m_includeHatches);
    DDX_Check(pDX, IDC_PAD, m_padRows);
}

// The cell's text is the switch itself, read back on toggling and on OK; the red colour only
// mirrors it.
void CSztjDlg::SetFlag(int column, bool on)
{
    m_list.SetItemText(m_header, on ? _T("是") : _T("否"), column);
    m_list.SendMessage(TLM_SETTEXTCOLOR, TLCELL(m_header, column), on ? kRed : 0);
}

void CSztjDlg::ListRow(const SpeciesRow& row)
{
    CString number;
    // Counted before the insertion and including the header, so it equals the new row's position:
    // with only the header present the first species gets "1".
    number.Format(_T("%d"), static_cast<int>(RowCount()));
    HTREEITEM item = m_list.InsertItem(number);
    if (!item) return;
    CString quantity = row.quantity, kind;
    // A hatch row has an area in place of a count: 12.5 is listed as "12.5000".
    if (row.kind == 0) quantity.Format(_T("%.4f"), row.area);
    kind.Format(_T("%d"), row.kind);
    const CString& key = row.kind == 0 ? row.patternName : row.blockName;
    m_list.SetItemText(item, row.speciesName, 1);
    m_list.SetItemText(item, quantity, 7);
    m_list.SetItemText(item, key, kKeyColumn);
    // A red number marks a hatch row.
    m_list.SendMessage(TLM_SETTEXTCOLOR, TLCELL(item, 0), row.kind == 0 ? kRed : 0);
    SZParam species;
    // A library entry overrides the gathered name and fills columns 2 to 5; without one the
    // gathered name stays and those columns are blank.
    if (FindSpeciesByKey(key, species)) {
        m_list.SetItemText(item, species.speciesName, 1);
        m_list.SetItemText(item, species.latinName, 2);
        m_list.SetItemText(item, species.treeHeight, 3);
        m_list.SetItemText(item, species.trunkDiameter, 4);
        m_list.SetItemText(item, species.crownWidth, 5);
    }
    m_list.SetItemText(item, kind, kKindColumn);
}

void CSztjDlg::Renumber()
{
    const LPARAM rows = RowCount();
    for (LPARAM r = 1; r < rows; ++r) {
        CString number;
        number.Format(_T("%d"), static_cast<int>(r));
        m_list.SetItemText(Row(r), number, 0);
    }
}

// With wholeDrawing 0 the found rows replace the list; otherwise only keys not yet listed are
// added, so existing rows keep their edits and order.
void CSztjDlg::Collect(int wholeDrawing)
{
    UpdateData(TRUE);
    BeginEditorCommand();
    SpeciesRowArray found;
    CollectSpeciesRows(found, m_includeHatches, wholeDrawing);
    CompleteEditorCommand();
    if (!wholeDrawing) {
        // A selection that finds nothing leaves the present list as it was.
        if (found.IsEmpty()) return;
        // Deleted from the bottom up, so the positions still to be visited don't shift.
        for (LPARAM r = RowCount() - 1; r >= 1; --r) m_list.DeleteItem(Row(r));
    }
    for (int i = 0; i < found.GetSize(); ++i) {
        const CString& key = found[i].kind == 0 ? found[i].patternName : found[i].blockName;
        bool listed = false;
        // RowCount is asked afresh for each found row, so a key added earlier in this pass also
        // counts as listed.
        for (LPARAM r = 1; r < RowCount() && !listed && wholeDrawing; ++r) {
            const TCHAR* text = m_list.GetItemText(Row(r), kKeyColumn);
            listed = text && key == text;
        }
        if (!listed) ListRow(found[i]);
    }
    Renumber();
}

void CSztjDlg::OnSelect() { Collect(0); }

void CSztjDlg::OnAppend() { Collect(1); }

void CSztjDlg::OnDelete()
{
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
    if (!item || item == m_header) return;
    // The position must be taken while the item still exists.
    const LPARAM row = m_list.SendMessage(TLM_GETROWOFITEM, 0, reinterpret_cast<LPARAM>(item));
    m_list.DeleteItem(item);
    // Selects the row that moved up, or the one above when the last was deleted: deleting row 3 of
    // 3 finds no Row(3) and takes Row(2). The header is not selected.
    HTREEITEM next = Row(row) ? Row(row) : Row(row - 1);
    if (next && next != m_header) m_list.SendMessage(TLM_SELECTCELL, 0, reinterpret_cast<LPARAM>(next));
    Renumber();
}

// Exchanges the contents of two rows while the items stay in place, so the callers move the
// selection afterwards. The hidden columns must be included, or a row would lose its key and kind.
void CSztjDlg::Swap(HTREEITEM a, HTREEITEM b)
{
    for (int c = 0; c < 13; ++c) {
        const TCHAR* ta = m_list.GetItemText(a, c);
        const TCHAR* tb = m_list.GetItemText(b, c);
        // Both texts are copied before either cell is overwritten.
        const CString first(ta ? ta : _T("")), second(tb ? tb : _T(""));
        m_list.SetItemText(a, second, c);
        m_list.SetItemText(b, first, c);
    }
    // The number's colour marks a hatch and has to follow the contents.
    const LRESULT ca = m_list.SendMessage(TLM_GETTEXTCOLOR, TLCELL(a, 0));
    const LRESULT cb = m_list.SendMessage(TLM_GETTEXTCOLOR, TLCELL(b, 0));
    m_list.SendMessage(TLM_SETTEXTCOLOR, TLCELL(a, 0), cb);
    m_list.SendMessage(TLM_SETTEXTCOLOR, TLCELL(b, 0), ca);
}

void CSztjDlg::OnUp()
{
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
    if (!item || item == m_header) return;
    const LPARAM row = m_list.SendMessage(TLM_GETROWOFITEM, 0, reinterpret_cast<LPARAM>(item));
    // Row 1 is the highest a species can go, as the header is above it.
    if (row <= 1) return;
    Swap(item, Row(row - 1));
    m_list.SendMessage(TLM_SELECTCELL, 0, reinterpret_cast<LPARAM>(Row(row - 1)));
    Renumber();
}

void CSztjDlg::OnDown()
{
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
    if (!item || item == m_header) return;
    const LPARAM row = m_list.SendMessage(TLM_GETROWOFITEM, 0, reinterpret_cast<LPARAM>(item));
    if (!Row(row + 1)) return;
    Swap(item, Row(row + 1));
    m_list.SendMessage(TLM_SELECTCELL, 0, reinterpret_cast<LPARAM>(Row(row + 1)));
    Renumber();
}

void CSztjDlg::OnListDblClk(NMHDR*, LRESULT* result)
{
    *result = 0;
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS));
    const int column = static_cast<int>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUSCOLUMN));
    if (!item) return;
    if (item == m_header) {
        if (column < 0 || column >= kFlagColumns) return;
        const TCHAR* text = m_list.GetItemText(item, column);
        // Anything other than "是" counts as off and is switched on.
        SetFlag(column, !(text && CString(text) == _T("是")));
        return;
    }
    // Column 0 is the running number, which Renumber owns, so it can't be edited.
    if (column > 0)
        m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(item));
}

void CSztjDlg::OnListEndEdit(NMHDR*, LRESULT* result) { *result = 0; }

void CSztjDlg::OnOK()
{
    UpdateData(TRUE);
    m_rows.RemoveAll();
    auto cell = [&](HTREEITEM item, int c) {
        const TCHAR* text = m_list.GetItemText(item, c);
        return CString(text ? text : _T(""));
    };
    for (LPARAM r = 1; r < RowCount(); ++r) {
        HTREEITEM item = Row(r);
        SpeciesRow row;
        // The order must match columns 0 to 10, because the loop below fills the fields by column
        // number.
        CString* fields[11] = {&row.number,        &row.speciesName, &row.latinName,   &row.height,
                               &row.trunkDiameter, &row.crownWidth,  &row.unitDensity, &row.quantity,
                               &row.soilBall,      &row.crownHeight, &row.remarks};
        for (int c = 0; c < 11; ++c) *fields[c] = cell(item, c);
        // One hidden column held either name, so both fields receive it and kind tells which
        // applies.
        row.blockName = row.patternName = cell(item, kKeyColumn);
        row.kind = hostsys::crtAtoi(cell(item, kKindColumn).GetString());
        // The area comes from the quantity cell, so an edit made there takes effect: "12.5000"
        // gives 12.5.
        if (row.kind == 0) row.area = hostsys::crtAtof(row.quantity.GetString());
        m_rows.Add(row);
    }
    m_columnFlags.Empty();
    // Joined in the form OnInitDialog splits, with a comma before each part but the first.
    for (int c = 0; c < kFlagColumns; ++c) m_columnFlags += (c ? _T(",") : _T("")) + cell(m_header, c);
    SetDialogData(_T("保存字段"), m_columnFlags);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSztjDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_SELECT, OnSelect)
ON_BN_CLICKED(IDC_APPEND, OnAppend)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_UP, OnUp)
ON_BN_CLICKED(IDC_DOWN, OnDown)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_LIST, OnListEndEdit)
END_MESSAGE_MAP()
