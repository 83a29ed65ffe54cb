/*
 * Runs the palette from which parcels are generated: it gathers the field values, stores them in
 * g_Optbook and starts commands by sending their names to the host. Data exchange writes the style
 * and text height straight into g_Optbook, while the code and the check boxes go to members first.
 * TakeFields therefore checks the height before the exchange and copies the code and fills after
 * it. A click in the kinds tree puts that kind in the code field, and a double click also starts
 * the insert command.
 */
#include "parcel/ui/ComponentInsertDlg.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "parcel/core/NumberText.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/PaletteModel.h"
#include "parcel/ui/SltZbkDlg.h"
#include "win/AdUiDockControlBar.h"
#include "win/Resources.h"

void CComponentInsertDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t =
        win::MakeDialog(IDD_COMPONENTINSERT, L"地块生成", 160, 260, {}, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.controls = {
        win::LText(IDC_STATIC, L"性质：", 6, 6, 34, 10),
        win::EditText(IDC_PAL_CODE, 42, 4, 50, 12),
        win::LText(IDC_STATIC, L"指标样式：", 6, 19, 34, 10),
        win::EditText(IDC_PAL_STYLE, 42, 17, 90, 12),
        win::PushButton(IDC_PAL_CHOOSESTYLE, L"...", 136, 17, 18, 12),
        win::LText(IDC_STATIC, L"文字高度：", 6, 32, 34, 10),
        win::EditText(IDC_PAL_HEIGHT, 42, 30, 50, 12),
        win::AutoCheckBox(IDC_PAL_SOLID, L"色块填充", 6, 44, 60, 10),
        win::AutoCheckBox(IDC_PAL_PATTERN, L"图案填充", 70, 44, 60, 10),
        win::AutoCheckBox(IDC_PAL_AUTOLABEL, L"批量转换时自动标注", 6, 55, 100, 10),
    };
    // Positions and widths are dialog units. The ordinary buttons are 28 wide at a step of 30, so
    // the last ends at 126 + 28 = 154 of 160; the two batch buttons are 48 wide, the first ending
    // at 54, just before the second at 56.
    const struct {
        int id;
        const wchar_t* text;
        int x, y;
    } buttons[] = {{IDC_PAL_DRAW, L"描边", 6, 66},
                   {IDC_PAL_SELECT, L"选物", 36, 66},
                   {IDC_PAL_POINT, L"点选", 66, 66},
                   {IDC_PAL_MODIFY, L"修改", 96, 66},
                   {IDC_PAL_INSERT, L"插入", 126, 66},
                   {IDC_PAL_HATCHES, L"填充批量转", 6, 78},
                   {IDC_PAL_BOUNDARIES, L"边界批量转", 56, 78},
                   {IDC_PAL_EXIT, L"退出", 126, 78}};
    for (const auto& b : buttons)
        t.controls.push_back(win::PushButton(b.id, b.text, b.x, b.y,
                                             b.id == IDC_PAL_HATCHES || b.id == IDC_PAL_BOUNDARIES ? 48 : 28, 11));
    win::RegisterDialog(module, t);
}

CComponentInsertDlg::CComponentInsertDlg() : CAcUiDialog(IDD_COMPONENTINSERT) {}

void CComponentInsertDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PAL_CODE, m_code);
    // Bound directly to the shared settings, as is the height below, so each UpdateData(TRUE)
    // changes them at once, and UpdateData(FALSE) shows whatever they hold at that moment.
    DDX_Text(pDX, IDC_PAL_STYLE, g_Optbook.indicatorStyle);
    DDX_Text(pDX, IDC_PAL_HEIGHT, g_Optbook.parcelTextHeight);
    DDX_Check(pDX, IDC_PAL_SOLID, m_solid);
    DDX_Check(pDX, IDC_PAL_PATTERN, m_pattern);
    DDX_Check(pDX, IDC_PAL_AUTOLABEL, m_autoLabel);
}

BOOL CComponentInsertDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    // Fixed client pixels, except that the bottom follows the client height less a margin of 4.
    // The controls of the template have to end above 150.
    const CRect r(5, 150, 5 + 265, client.bottom - 4);
    m_kinds.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                       TVS_FULLROWSELECT | TVS_SHOWSELALWAYS,
                   r, this, IDC_PAL_KINDS);
    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    m_kinds.SetImageList(&m_images, TVSIL_NORMAL);
    m_kinds.InsertColumn(0, _T("性质"), LVCFMT_LEFT, 100);
    m_kinds.InsertColumn(1, _T("说明"), LVCFMT_LEFT, 140);
    FillKinds();
    // Top left over the drawing view, keeping the size.
    if (CWnd* view = acedGetAcadDwgView()) {
        CRect viewRect, rect;
        view->GetWindowRect(&viewRect);
        GetWindowRect(&rect);
        MoveWindow(viewRect.left, viewRect.top, rect.Width(), rect.Height());
    }
    return TRUE;
}

void CComponentInsertDlg::FillKinds()
{
    // Holds one handle per row, at the row's own index, because KindRow names its parent by index.
    // A parent of -1 means the root and a parent of 0 the first item inserted, so a parent row has
    // to come before its children.
    std::vector<HTREEITEM> items;
    for (const KindRow& row : PaletteKindRows(g_Optbook.kindHatches)) {
        HTREEITEM parent = row.parent < 0 ? TVI_ROOT : items[row.parent];
        HTREEITEM item = m_kinds.InsertItem(row.name, parent, TVI_LAST);
        m_kinds.SetItemText(item, row.explain, 1);
        items.push_back(item);
    }
}

bool CComponentInsertDlg::TakeFields()
{
    CString height;
    GetDlgItemText(IDC_PAL_HEIGHT, height);
    // Checks the raw text while g_Optbook still holds the old height; after UpdateData the new
    // number would already be stored there.
    const CString refusal = NonFiniteRefusal(_T("字高"), height);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return false;
    }
    // A failed exchange ends here, before the code and fills are copied, and the false result
    // keeps the calling button from sending its command.
    if (!UpdateData(TRUE)) return false;
    g_Optbook.landUseCode = m_code;
    g_Optbook.solidFill = m_solid;
    g_Optbook.patternFill = m_pattern;
    return true;
}

void CComponentInsertDlg::Send(const wchar_t* command, bool toDrawing)
{
    // The command line is cleared before the new command is queued, so leftover input does not run
    // into it. The focus moves to the drawing only for the commands the caller marks with
    // toDrawing.
    ClearAcadCmdLine();
    if (toDrawing)
        if (CWnd* view = acedGetAcadDwgView()) view->SetFocus();
    CAD_SendStringToExecute(command, false);
}

void CComponentInsertDlg::OnChooseStyle()
{
    // Takes in what was typed so far; otherwise the UpdateData(FALSE) at the end, which runs after
    // a cancel too, would put older values back over it.
    UpdateData(TRUE);
    // A named local, so the scope lasts through the whole DoModal call.
    parcelmodule::ResourceScope resources;
    CSltZbkDlg dialog(g_Optbook.indicatorStyle, this);
    if (dialog.DoModal() == IDOK) g_Optbook.indicatorStyle = dialog.m_style;
    UpdateData(FALSE);
}

void CComponentInsertDlg::OnDraw()
{
    if (TakeFields()) Send(_T("draw"), true);
}

void CComponentInsertDlg::OnSelect()
{
    if (TakeFields()) Send(_T("slt"), true);
}

void CComponentInsertDlg::OnPoint()
{
    if (TakeFields()) Send(_T("pointslt"), true);
}

// No command of the suite answers to these two names; the host says so.
void CComponentInsertDlg::OnHatches()
{
    if (TakeFields()) CAD_SendStringToExecute(_T("tcbj"), false);
}

void CComponentInsertDlg::OnBoundaries()
{
    if (TakeFields()) CAD_SendStringToExecute(_T("bjcvt"), false);
}

void CComponentInsertDlg::OnModify()
{
    // Goes to the host directly instead of through Send, so neither the command line nor the focus
    // is touched.
    if (TakeFields()) CAD_SendStringToExecute(_T("xgxz"), false);
}

void CComponentInsertDlg::OnInsert()
{
    // Does not go through TakeFields: the exchange stores style and height, the next line adds the
    // code, and the fills in g_Optbook stay as they were.
    if (!UpdateData(TRUE)) return;
    g_Optbook.landUseCode = m_code;
    Send(_T("dkbz"), false);
}

// Only hides the window, so the fields and the tree keep their contents for the next time it is
// shown.
void CComponentInsertDlg::OnExit() { ShowWindow(SW_HIDE); }

CString CComponentInsertDlg::KindAtFocus()
{
    // Asks the control for its focused item, since the double-click handler does not use the
    // notification's own data. With no focused item the name is empty and the caller does nothing.
    HTREEITEM item = reinterpret_cast<HTREEITEM>(m_kinds.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS));
    if (!item) return CString();
    CString name = m_kinds.GetItemText(item, 0);
    name.Trim();
    return name;
}

void CComponentInsertDlg::OnKindClick(NMHDR* pNotify, LRESULT* pResult)
{
    *pResult = 0;
    const NMTREEVIEWW* pTree = reinterpret_cast<const NMTREEVIEWW*>(pNotify);
    HTREEITEM item = pTree->itemNew.hItem;
    if (!item) return;
    CString name = m_kinds.GetItemText(item, 0);
    name.Trim();
    if (name.IsEmpty()) return;
    // The order matters: reading the controls first keeps the other typed fields, and setting
    // m_code before this call would let the old text of the code field overwrite the picked name.
    UpdateData(TRUE);
    m_code = name;
    g_Optbook.landUseCode = name;
    UpdateData(FALSE);
}

void CComponentInsertDlg::OnKindDblClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const CString name = KindAtFocus();
    if (name.IsEmpty()) return;
    // The kind goes straight to g_Optbook, so this path reads none of the palette's fields.
    g_Optbook.landUseCode = name;
    Send(_T("dkbz"), false);
}

// The drawing takes the focus back once the mouse leaves the palette.
LRESULT CComponentInsertDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // Cursor and window rectangle are both in screen coordinates, so they compare directly. A
    // nonzero answer tells AutoCAD to leave the keyboard focus with the palette.
    CRect r;
    GetWindowRect(&r);
    POINT p;
    GetCursorPos(&p);
    return r.PtInRect(p);
}

BEGIN_MESSAGE_MAP(CComponentInsertDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_PAL_CHOOSESTYLE, OnChooseStyle)
ON_BN_CLICKED(IDC_PAL_DRAW, OnDraw)
ON_BN_CLICKED(IDC_PAL_SELECT, OnSelect)
ON_BN_CLICKED(IDC_PAL_POINT, OnPoint)
ON_BN_CLICKED(IDC_PAL_HATCHES, OnHatches)
ON_BN_CLICKED(IDC_PAL_BOUNDARIES, OnBoundaries)
ON_BN_CLICKED(IDC_PAL_MODIFY, OnModify)
ON_BN_CLICKED(IDC_PAL_INSERT, OnInsert)
ON_BN_CLICKED(IDC_PAL_EXIT, OnExit)
ON_NOTIFY(NM_CLICK, IDC_PAL_KINDS, OnKindClick)
ON_NOTIFY(NM_DBLCLK, IDC_PAL_KINDS, OnKindDblClick)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()
