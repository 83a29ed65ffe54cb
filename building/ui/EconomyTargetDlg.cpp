/*
 * Shows a site's indicators in an editable tree-list, lets the user measure or recompute some of
 * them and draws the result as a table in the drawing. OnInitDialog sums the drawing's figures
 * once and fills the rows; from then on the control holds the current values, while m_rows keeps
 * the starting ones. The handlers address cells by fixed row and column numbers, which Row turns
 * into item handles. Picking and drawing run between BeginEditorCommand and CompleteEditorCommand,
 * which must stay paired on every way out.
 */
#include "building/ui/EconomyTargetDlg.h"

#include "base/commands/DrawD.h"
#include "base/dict/TextStyle.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "building/core/TableText.h"
#include "building/site/SiteFigures.h"
#include "building/ui/DialogIds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedads.h"
#include "sys/Crt.h"
#include "win/Resources.h"

void CEconomyTargetDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_ECONOMYTARGET, L"经济指标表", 241, 272);
    t.controls = {
        win::Control(IDC_ECONOMY_FRAME, L"Static", L"", SS_BLACKFRAME, 7, 7, 227, 239),
        win::PushButton(IDC_ECONOMY_MEASURE, L"测量面积", 7, 252, 50, 14),
        win::PushButton(IDC_ECONOMY_UPDATE, L"更新数据", 66, 252, 50, 14),
        win::PushButton(IDC_ECONOMY_DRAW, L"绘制表格", 125, 252, 50, 14),
        win::PushButton(IDCANCEL, L"退出", 184, 252, 50, 14),
    };
    win::RegisterDialog(module, t);
}

CEconomyTargetDlg::CEconomyTargetDlg(AcDbObjectId boundaryId, double siteArea)
    : CAcUiDialog(IDD_ECONOMYTARGET), m_siteArea(siteArea), m_boundaryId(boundaryId)
{}

HTREEITEM CEconomyTargetDlg::Row(int index) const
{
    // Turns a zero-based row index into the item handle that GetItemText and SetItemText need; the
    // message returns it as a plain integer, hence the cast.
    return reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, static_cast<LPARAM>(index)));
}

std::vector<CString> CEconomyTargetDlg::Quantities() const
{
    std::vector<CString> q;
    for (UINT i = 0; i < m_list.GetCount(); ++i) {
        // A cell without text gives an empty string, so the vector has one entry per row and its
        // index is the row number.
        LPCTSTR text = m_list.GetItemText(Row(static_cast<int>(i)), 2);
        q.push_back(text ? text : _T(""));
    }
    return q;
}

BOOL CEconomyTargetDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    CRect r;
    CWnd* frame = GetDlgItem(IDC_ECONOMY_FRAME);
    // The template's frame only marks where the list goes: its screen rectangle, turned into
    // client coordinates, becomes the position of the control created below, and the frame itself
    // is hidden.
    frame->GetWindowRect(&r);
    ScreenToClient(&r);
    frame->ShowWindow(SW_HIDE);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS |
                      TVS_FULLROWSELECT,
                  r, this, IDC_ECONOMY_LIST);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 256);
    m_list.InsertColumn(0, _T("项目"), 2, 120);
    m_list.InsertColumn(1, _T("单位"), 2, 48);
    m_list.InsertColumn(2, _T("数量"), 2, 60);
    m_list.InsertColumn(3, _T("备注"), 2);

    BuildingFigures figures;
    SumBuildingFigures(figures);
    double roads = 0, green = 0;
    SumRoadArea(m_boundaryId, roads);
    SumGreeneryArea(m_boundaryId, green);
    double site = m_siteArea;
    // Areas in square millimetres become square metres: a site of 100000 by 100000 measures
    // 10000000000, which divided by 1000000 gives 10000.
    if (g_Optbook.unitConversion) {
        site /= 1000000.0;
        roads /= 1000000.0;
        green /= 1000000.0;
    }
    m_rows = IndicatorRows(site, roads, green, figures);
    // Column 0 comes with InsertItem, columns 1 and 2 are set after it, and the note column starts
    // blank. TVI_LAST keeps the order of m_rows, on which the fixed row numbers in the handlers
    // rely.
    for (const JJZBITEM& row : m_rows) {
        HTREEITEM item = m_list.InsertItem(row.item, TVI_ROOT, TVI_LAST);
        m_list.SetItemText(item, row.unit, 1);
        m_list.SetItemText(item, row.quantity, 2);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CEconomyTargetDlg::OnMeasure()
{
    UpdateData(TRUE);
    // The row is settled before picking begins, so the area lands in the row that had the focus
    // when the button was pressed.
    HTREEITEM focus = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS));
    const int row = static_cast<int>(m_list.SendMessage(TLM_GETROWOFITEM, 0, reinterpret_cast<LPARAM>(focus)));
    if (row != 0 && row != 1) {
        AfxMessageBox(_T("请选择总用地或代征用地"));
        return;
    }
    BeginEditorCommand();
    AcDbObjectId id;
    bool drawn = false;
    const int rc = SelectEnt(id, _T("\n选择闭合区域[绘制(D)]:"), _T(""), _T(""), _T("D"));
    // The keyword D, in either case, lets the user draw an outline instead of picking one. DrawD
    // hands its id back, and the flag marks it as temporary.
    if (rc == RTKWORD) {
        ACHAR keyword[64] = {0};
        acedGetInput(keyword);
        if (CString(keyword).CompareNoCase(_T("D")) == 0) {
            DrawD(id, 1);
            drawn = true;
        }
    }
    AcDbPolyline* pOutline = nullptr;
    // If no outline was chosen the id is null, and an entity that is not an AcDbPolyline fails to
    // open; either way the quantity stays as it was. Write access is needed for the erase below.
    if (id.isNull() || acdbOpenObject(pOutline, id, AcDb::kForWrite) != Acad::eOk) {
        CompleteEditorCommand();
        return;
    }
    double area = 0;
    pOutline->getArea(area);
    // An outline drawn just for measuring goes once its area has been read; a picked one stays.
    // Both are closed, since an object left open for write blocks later access to it.
    if (drawn) pOutline->erase();
    pOutline->close();
    CompleteEditorCommand();
    // Measured in drawing units like the site at the start: square metres in a millimetre drawing too.
    if (g_Optbook.unitConversion) area /= 1000000.0;
    CString text;
    // Square metres become hectares: 25000 is shown as 2.50.
    text.Format(_T("%0.2f"), area / 10000);
    m_list.SetItemText(Row(row), text, 2);
}

void CEconomyTargetDlg::OnUpdateFigures()
{
    UpdateData(TRUE);
    std::vector<CString> q = Quantities();
    // q is a copy of the column, and only the four rows named below are written back, so
    // quantities typed in other rows stay untouched. The size test keeps the fixed row numbers
    // within a shorter list.
    UpdateIndicators(q);
    for (int row : {2, 5, 13, 14})
        if (row < static_cast<int>(q.size())) m_list.SetItemText(Row(row), q[row], 2);
}

void CEconomyTargetDlg::OnDrawTable()
{
    UpdateData(TRUE);
    const double s = _ttof(g_Optbook.drawScale), h = _ttof(g_Optbook.textHeight) * s;
    AcDbObjectId style;
    GetTextStyleId(_T("_ZPH_TEXT"), style);
    BeginEditorCommand();
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n在指定插入点:"), pt) != RTNORM) {
        CompleteEditorCommand();
        return;
    }
    // Sizes grow with the drawing scale: with s at 0.5 a column is 20 wide and a row 3 high. The
    // header row is placed one row height below the picked point, at y0, and data row i at y0 - (i
    // + 1) * rh, so the first one is 6 below the point.
    const double w = 40 * s, rh = 6 * s;
    const AcGePoint3d p(pt[X], pt[Y], pt[Z]);
    const double y0 = p.y - rh;
    AcDbObjectId titleId;
    // The table is four columns wide, so p.x + 2 * w is its middle.
    AddTableText(AcGePoint3d(p.x + 2 * w, y0 + h, 0), _T("经济技术指标一览表"), titleId, 2 * h, 1, 1);
    const wchar_t* const headers[4] = {L"项目", L"单位", L"数量", L"备注"};
    for (int k = 0; k < 4; ++k) DrawTableCell(AcGePoint3d(p.x + k * w, y0, 0), w, rh, headers[k], h, style);
    const int count = static_cast<int>(m_list.GetCount());
    for (int i = 0; i < count; ++i) {
        HTREEITEM item = Row(i);
        for (int k = 0; k < 4; ++k) {
            // Each cell read through the control's item query into a buffer of 512 characters.
            TCHAR buffer[512] = {0};
            TVITEMW query = {};
            query.mask = TVIF_TEXT | TVIF_HANDLE | TLIF_COLUMN;
            query.hItem = item;
            query.pszText = buffer;
            query.cchTextMax = 512;
            // With TLIF_COLUMN in the mask, cChildren carries the column number instead of a child
            // count.
            query.cChildren = k;
            m_list.SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
            DrawTableCell(AcGePoint3d(p.x + k * w, y0 - (i + 1) * rh, 0), w, rh, buffer, h, style);
        }
    }
    CompleteEditorCommand();
}

// A double click edits the quantity or the note of the focus row in place.
void CEconomyTargetDlg::OnListDblClk(NMHDR*, LRESULT* result)
{
    HTREEITEM item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS));
    const int column = static_cast<int>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUSCOLUMN));
    // Only quantity and note open for editing; the item names and units stay fixed. The column to
    // edit travels in the low bits of wParam.
    if (item && (column == 2 || column == 3))
        m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(item));
    *result = 0;
}

// Serves both the start and the end of an in-place edit; zero as the answer to the start
// notification lets the edit box open.
void CEconomyTargetDlg::OnLabelEdit(NMHDR*, LRESULT* result) { *result = 0; }

BEGIN_MESSAGE_MAP(CEconomyTargetDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ECONOMY_MEASURE, OnMeasure)
ON_BN_CLICKED(IDC_ECONOMY_UPDATE, OnUpdateFigures)
ON_BN_CLICKED(IDC_ECONOMY_DRAW, OnDrawTable)
ON_NOTIFY(NM_DBLCLK, IDC_ECONOMY_LIST, OnListDblClk)
ON_NOTIFY(TVN_BEGINLABELEDITW, IDC_ECONOMY_LIST, OnLabelEdit)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_ECONOMY_LIST, OnLabelEdit)
END_MESSAGE_MAP()
