/*
 * Lets the user choose the layout of a building list and gathers its contents, and holds a second
 * dialog for picking a table style from pictures. At start the first one finds outlines that carry
 * a building record, orders them by number and turns each into one text per column. Columns are
 * tied together by index alone: switches, widths, labels and text lists all follow the order of
 * ListColumn. Choosing a table type resets the column switches but not the sizes. The style dialog
 * works the same way, with frame and picture sharing an index.
 */
#include "building/ui/JzTableDlg.h"

#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "building/site/Selections.h"
#include "building/ui/DialogIds.h"
#include "win/Resources.h"

// Entry c of both arrays belongs to list column c, as do the labels in RegisterTemplate and the
// default widths. A new or moved column has to change in all of them, or a switch would govern the
// wrong column.
const int kListShowIds[kListColumns] = {2059, 2070, 2061, 2562, 2073, 2164, 3265, 4066, 6067, 2368, 2569, 3770, 7481};
const int kListWidthIds[kListColumns] = {1272, 2017, 2128, 2119, 2146, 2147, 2150, 2153, 2157, 2161, 2172, 2155, 2184};
// Frame i shows picture i, and a click on it is recorded as i + 1, so reordering one array alone
// would change which style a number means.
const int kTableStyleFrames[9] = {2469, 2670, 5071, 2072, 2073, 2074, 2075, 2076, 2077};
const int kTableStylePictures[9] = {2307, 208, 209, 210, 211, 212, 213, 214, 215};

namespace {

// Kept as text because the widths are edited as text. With all columns shown they add up to 310.
const wchar_t* const kDefaultWidths[kListColumns] = {L"10", L"30", L"30", L"20", L"20", L"20", L"20",
                                                     L"30", L"20", L"20", L"20", L"20", L"50"};

bool ReadListed(AcDbObjectId id, ListedBuilding& b)
{
    CJzData record;
    // An entity without a building record returns false and leaves b unchanged.
    if (!record.GetFrom(id)) return false;
    b.state = record.int1;
    b.number = record.int5;
    b.name = record.text3;
    b.note = record.text4;
    b.footprint = record.text5;
    b.floorArea = record.text6;
    return true;
}

}  // namespace

void CJzTableDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_JZTABLE, L"建筑一览表", 270, 239);
    // The precision list is ordered so that its index is the number of decimals: index 3 is 0.000.
    // The type list shows 1 to 5, but the index passed to TableTypeColumns runs from 0 to 4.
    t.controls = {
        win::LText(IDC_STATIC, L"表格高度", 8, 10, 40, 10),
        win::EditText(IDC_JZTABLE_ROWHEIGHT, 50, 8, 40, 12),
        win::LText(IDC_STATIC, L"表格字高", 8, 26, 40, 10),
        win::EditText(IDC_JZTABLE_TEXTHEIGHT, 50, 24, 40, 12),
        win::LText(IDC_STATIC, L"表头字高", 8, 42, 40, 10),
        win::EditText(IDC_JZTABLE_TITLEHEIGHT, 50, 40, 40, 12),
        win::LText(IDC_STATIC, L"面积精度", 8, 58, 40, 10),
        win::ComboBoxControl(IDC_JZTABLE_PRECISION, 50, 56, 50, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"0", L"0.0", L"0.00", L"0.000", L"0.0000", L"0.00000", L"0.000000"}),
        win::LText(IDC_STATIC, L"表格类型", 8, 74, 40, 10),
        win::ComboBoxControl(IDC_JZTABLE_TYPE, 50, 72, 50, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                             {L"1", L"2", L"3", L"4", L"5"}),
    };
    const wchar_t* const labels[kListColumns] = {L"编号",     L"名称", L"占地面积", L"原有", L"新建", L"规划", L"合计",
                                                 L"建筑面积", L"原有", L"新建",     L"规划", L"合计", L"备注"};
    for (int c = 0; c < kListColumns; ++c) {
        // Sub-columns are indented by 12 and made narrower by as much, so each check box ends at x
        // = 190, left of the width edits at 200. Rows are 16 apart: column 12 lies at y = 200,
        // above the buttons at 218.
        const int indent = IsSubColumn(static_cast<ListColumn>(c)) ? 12 : 0;
        const int y = 8 + 16 * c;
        t.controls.push_back(win::AutoCheckBox(kListShowIds[c], labels[c], 120 + indent, y, 70 - indent, 10));
        t.controls.push_back(win::EditText(kListWidthIds[c], 200, y - 2, 40, 12));
    }
    t.controls.push_back(win::DefPushButton(IDOK, L"绘制(&A)", 150, 218, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"退出(&C)", 210, 218, 50, 14));
    win::RegisterDialog(module, t);
}

CJzTableDlg::CJzTableDlg() : CDialog(IDD_JZTABLE)
{
    for (int c = 0; c < kListColumns; ++c) m_width[c] = kDefaultWidths[c];
    // Type 0 matches the initial m_tableType, so the switches agree with the type list before the
    // dialog is shown.
    const std::vector<bool> on = TableTypeColumns(0);
    for (int c = 0; c < kListColumns; ++c) m_show[c] = on[c] ? 1 : 0;
}

void CJzTableDlg::CollectListedBuildings(AcDbObjectIdArray& ids)
{
    LayerParam param;
    GetLayerParam(_T("小区"), _T("建筑轮廓线"), param);
    AcDbObjectIdArray outlines;
    // The selection filters by entity type and layer only; the loop below then drops polylines
    // that carry no building record. Matches are appended, so entries already in ids stay.
    SelectWholeDrawing(_T("LWPOLYLINE"), param.layerName, outlines);
    for (int i = 0; i < outlines.length(); ++i) {
        CJzData record;
        if (record.GetFrom(outlines[i])) ids.append(outlines[i]);
    }
}

void CJzTableDlg::SortBuildingsByNumber(AcDbObjectIdArray& ids)
{
    std::vector<int> numbers;
    for (int i = 0; i < ids.length(); ++i) {
        CJzData record;
        record.GetFrom(ids[i]);
        // One number is pushed per id, even if its record cannot be read, because OrderByNumber
        // returns positions that must fit ids.
        numbers.push_back(record.int5);
    }
    AcDbObjectIdArray sorted;
    // The result holds positions, not numbers: an order of 1, 2, 0 gives ids[1], ids[2], ids[0].
    // ids is replaced only after the loop, as it is still being read here.
    for (int i : OrderByNumber(numbers)) sorted.append(ids[i]);
    ids = sorted;
}

void CJzTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JZTABLE_ROWHEIGHT, m_rowHeight);
    DDX_Text(pDX, IDC_JZTABLE_TEXTHEIGHT, m_textHeight);
    DDX_Text(pDX, IDC_JZTABLE_TITLEHEIGHT, m_titleHeight);
    DDX_CBIndex(pDX, IDC_JZTABLE_PRECISION, m_precision);
    DDX_CBIndex(pDX, IDC_JZTABLE_TYPE, m_tableType);
    for (int c = 0; c < kListColumns; ++c) {
        DDX_Check(pDX, kListShowIds[c], m_show[c]);
        DDX_Text(pDX, kListWidthIds[c], m_width[c]);
    }
}

BOOL CJzTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    AcDbObjectIdArray ids;
    CollectListedBuildings(ids);
    SortBuildingsByNumber(ids);
    for (int i = 0; i < ids.length(); ++i) {
        ListedBuilding b;
        // A building that cannot be read is skipped before anything is pushed, so all column lists
        // keep the same length and entry k means the same building in each.
        if (!ReadListed(ids[i], b)) continue;
        for (int c = 0; c < kListColumns; ++c) m_lists[c].push_back(ListText(b, static_cast<ListColumn>(c)));
    }
    ApplyTableType();
    return TRUE;
}

void CJzTableDlg::ApplyTableType()
{
    const std::vector<bool> on = TableTypeColumns(m_tableType);
    for (int c = 0; c < kListColumns; ++c) m_show[c] = on[c] ? 1 : 0;
    // Rewrites every control from the members, so a caller must first have read the controls if
    // the user may have typed. Switches ticked by hand are replaced by those of the type.
    UpdateData(FALSE);
}

// The type sets the switches; what was typed in the other fields stays.
void CJzTableDlg::OnTableType()
{
    UpdateData(TRUE);
    ApplyTableType();
}

BEGIN_MESSAGE_MAP(CJzTableDlg, CDialog)
ON_CBN_SELCHANGE(IDC_JZTABLE_TYPE, OnTableType)
END_MESSAGE_MAP()

void CJzTblDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_JZTBL, L"建筑一览表", 387, 297);
    // Lays the frames out three to a row: i = 5 is column 2 of row 1, at x = 260 and y = 98.
    for (int i = 0; i < 9; ++i)
        t.controls.push_back(win::Control(kTableStyleFrames[i], L"Static", L"", SS_BITMAP | SS_CENTERIMAGE,
                                          10 + (i % 3) * 125, 10 + (i / 3) * 88, 115, 80));
    t.controls.push_back(win::DefPushButton(IDOK, L"确定", 260, 276, 50, 14));
    t.controls.push_back(win::PushButton(IDCANCEL, L"取消", 320, 276, 50, 14));
    win::RegisterDialog(module, t);
}

CJzTblDlg::CJzTblDlg() : CDialog(IDD_JZTBL) {}

BOOL CJzTblDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* parent = GetParent()) {
        SetIcon(parent->GetIcon(TRUE), TRUE);
        SetIcon(parent->GetIcon(FALSE), FALSE);
    }
    CenterWindow();
    for (int i = 0; i < 9; ++i) {
        CStatic* frame = static_cast<CStatic*>(GetDlgItem(kTableStyleFrames[i]));
        // The bitmaps are members because the static control only borrows the handle; a local
        // CBitmap would delete it while still on display. A picture that fails to load leaves its
        // frame blank.
        if (frame && m_pictures[i].LoadBitmap(UINT(kTableStylePictures[i]))) frame->SetBitmap(m_pictures[i]);
    }
    return TRUE;
}

void CJzTblDlg::OnLButtonDown(UINT flags, CPoint point)
{
    // Reset first, so a click beside the frames clears an earlier choice.
    m_chosen = -1;
    // The click arrives in client coordinates and GetWindowRect answers in screen coordinates, so
    // the point is converted before the comparison. The frames lack SS_NOTIFY and let clicks
    // through to the dialog.
    CPoint screen = point;
    ClientToScreen(&screen);
    for (int i = 0; i < 9; ++i) {
        CWnd* frame = GetDlgItem(kTableStyleFrames[i]);
        if (!frame) continue;
        CRect r;
        frame->GetWindowRect(&r);
        // The frames are 115 wide at a spacing of 125 and do not overlap, so at most one matches;
        // the middle one, i = 4, gives 5.
        if (r.PtInRect(screen)) m_chosen = i + 1;
    }
    CDialog::OnLButtonDown(flags, point);
}

BEGIN_MESSAGE_MAP(CJzTblDlg, CDialog)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
