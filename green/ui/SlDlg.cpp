/*
 * Runs the forest dialog: a kind with its preview, an arc length, and an editable two-column list
 * of species and counts. The list lives only in the control while the dialog is open; OnInitDialog
 * builds it from the m_species text and OnOK turns the rows back into that text. The buttons and
 * the popup menu act on the caret row, a double click on the focused cell. RegisterTemplate must
 * have supplied the dialog, bitmaps and menu first, because they are loaded by id.
 */
#include "green/ui/SlDlg.h"

#include <cmath>
#include <vector>

#include "base/settings/DistOptbook.h"
#include "base/string/StringUtils.h"
#include "base/util/HostWrappers.h"
#include "ge/AcGeConstants.h"
#include "green/plan/OutlineJigs.h"
#include "green/core/StepBounds.h"
#include "green/core/UnitTexts.h"
#include "green/ui/DialogInput.h"
#include "symbolchooser/ui/LibraryChooser.h"
#include "sys/Crt.h"
#include "win/Resources.h"

namespace {

// Indexed by m_kind, so the order is part of the stored setting. The fifth, blank kind is a valid
// choice and shares the preview of kind 3.
const wchar_t* const kKinds[5] = {L"常绿阔叶林", L"落叶阔叶林", L"常绿针叶林", L"落叶针叶林", L""};
const int kPreviews[4] = {233, 235, 237, 238};

// Scalloped rings for the broad-leaved kinds, toothed for the coniferous, hatched for the evergreen; the
// two row images of the list (a tree, a cyan mask around it).
void RegisterPictures(HINSTANCE module)
{
    const int w = 64, h = 48;
    for (int id : kPreviews) {
        const bool toothed = id == 237 || id == 238, evergreen = id == 233 || id == 238;
        std::vector<COLORREF> pixels(w * h, RGB(255, 255, 255));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double dx = (x - w / 2) / 28.0, dy = (y - h / 2) / 20.0, a = std::atan2(dy, dx);
                // Both waves have twelve bumps a turn, 0 to 0.08 high, and subtracting them pushes
                // the ring outwards. For the teeth, a * 12 / pi + 12 runs from 0 to 24, so fmod
                // never sees a negative value, and the absolute value folds each span of 2 into a
                // triangle: angle 0 gives 12, then 0, then a height of 0.08; angle pi / 12 gives
                // 13, then 1, then 0.
                const double wave = toothed ? 0.08 * std::fabs(std::fmod(a * 12 / AcGe::kPi + 12, 2.0) - 1)
                                            : 0.08 * std::fabs(std::sin(6 * a));
                const double r = std::sqrt(dx * dx + dy * dy) - wave;
                if (std::fabs(r - 0.85) < 0.04) pixels[y * w + x] = RGB(0, 128, 0);
                if (evergreen && r < 0.8 && (x - y + 64) % 6 == 0) pixels[y * w + x] = RGB(0, 160, 0);
            }
        win::RegisterBitmapPixels(module, id, w, h, pixels);
    }
    // Two cells of 16 by 16 side by side, with the same disc drawn into both. The cyan ground must
    // equal the mask colour given to m_images.Create in OnInitDialog, or it would show around the
    // tree.
    std::vector<COLORREF> images(32 * 16, RGB(0, 255, 255));
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 14; ++x)
            if ((x - 8) * (x - 8) + (y - 7) * (y - 7) < 30)
                images[y * 32 + x] = images[y * 32 + x + 16] = RGB(0, 128, 0);
    win::RegisterBitmapPixels(module, CSlDlg::IDB_IMAGES, 32, 16, images);
    win::MenuTemplate popup;
    // The commands sit one level down because OnListRClick takes them with GetSubMenu(0); a popup
    // tracked that way does not show its parent item's text.
    popup.items.push_back(
        {0,
         L"",
         0,
         {{CSlDlg::IDM_ADD, L"添加(&A)"}, {CSlDlg::IDM_DELETE, L"删除(&E)"}, {CSlDlg::IDM_RENAME, L"重命名(&R)"}}});
    popup.items.front().text = L"添加";
    win::RegisterMenu(module, CSlDlg::IDM_POPUP, popup);
}

}  // namespace

CSlDlg::CSlDlg() : CAcUiDialog(IDD) {}

void CSlDlg::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(
        module,
        win::MakeDialog(IDD, L"阔叶林", 230, 190,
                        {
                            win::ComboBoxControl(IDC_KIND, 8, 8, 84, 90, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                                                 {kKinds[0], kKinds[1], kKinds[2], kKinds[3], kKinds[4]}),
                            win::PushButton(IDC_PICK_ARC, L"弧长度", 8, 28, 40, 14),
                            win::EditText(IDC_ARC_LENGTH, 52, 28, 40, 14),
                            win::Control(IDC_PICTURE, L"Static", L"", SS_BITMAP | WS_BORDER, 150, 8, 64, 48),
                            win::GroupBox(IDC_PLACE, L"", 8, 62, 170, 100),
                            win::PushButton(IDC_ADD, L"添加", 184, 62, 38, 14),
                            win::PushButton(IDC_DELETE, L"删除", 184, 80, 38, 14),
                            win::PushButton(IDC_RENAME, L"命名", 184, 98, 38, 14),
                            win::DefPushButton(IDOK, L"确定", 122, 170, 46, 14),
                            win::PushButton(IDCANCEL, L"取消", 176, 170, 46, 14),
                        }));
    RegisterPictures(module);
}

BOOL CSlDlg::OnInitDialog()
{
    GetDialogData(_T("选择类型"), m_kind);
    GetDialogData(_T("弧长度"), m_arcLength);
    GetDialogData(_T("树木"), m_species);
    GetDialogData(_T("图形单位"), m_unitFlag);
    // Kind 4, the blank one, is let through; other values outside the list fall back to 0.
    if (m_kind < 0 || m_kind > 4) m_kind = 0;
    CAcUiDialog::OnInitDialog();
    TakeParentIcons(*this);
    CRect place;
    // The empty group box only marks where the list goes. Its rectangle comes in screen
    // coordinates, while a child window is created in client coordinates, hence the conversion.
    GetDlgItem(IDC_PLACE)->GetWindowRect(&place);
    ScreenToClient(&place);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_EDITLABELS, place, this, IDC_LIST);
    m_images.Create(IDB_IMAGES, 16, 8, RGB(0, 255, 255));
    m_list.SetImageList(&m_images, TVSIL_NORMAL);
    m_list.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    m_list.SendMessage(TLM_SETITEMDATASIZE, 0, 2536);
    m_list.InsertColumn(0, _T("树种名称"), 0, 100);
    m_list.InsertColumn(1, _T("数量"), 0, 60);
    CStringArray entries;
    if (!m_species.IsEmpty()) JxString(m_species, _T(","), entries);
    // Each entry is a name and a count: "A:12,B:3" gives two rows. An entry that does not break
    // into exactly two pieces adds no row, and so is missing from the text OnOK builds.
    for (int i = 0; i < entries.GetSize(); ++i) {
        CStringArray pieces;
        JxString(entries[i], _T(":"), pieces);
        if (pieces.GetSize() != 2) continue;
        HTREEITEM item = m_list.InsertItem(pieces[0]);
        if (item) m_list.SetItemText(item, pieces[1], 1);
    }
    AdjustLengthTexts(m_unitFlag, g_Optbook.unitConversion != 0, {&m_arcLength});
    // The arc length was adjusted after the base call had filled the controls, so they have to be
    // filled again.
    UpdateData(FALSE);
    ShowPreview();
    return TRUE;
}

void CSlDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_KIND, m_kind);
    DDX_Text(pDX, IDC_ARC_LENGTH, m_arcLength);
}

void CSlDlg::ShowPreview()
{
    // The preview ids do not follow the order of the kinds: evergreen conifers (2) use 238, and
    // both 3 and 4 use 237.
    const int picture = m_kind == 0 ? 233 : m_kind == 1 ? 235 : m_kind == 2 ? 238 : 237;
    HBITMAP bitmap = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(picture));
    GetDlgItem(IDC_PICTURE)->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
}

void CSlDlg::OnKindChange()
{
    UpdateData(TRUE);
    ShowPreview();
}

void CSlDlg::OnPickArc() { PickLengthText(*this, _T("\n输入距离<%s>:"), m_arcLength); }

// Null when no row is selected, which the callers test. The const_cast is there because
// SendMessage is not a const method.
HTREEITEM CSlDlg::Caret() const
{
    return reinterpret_cast<HTREEITEM>(const_cast<CTreeListCtrl&>(m_list).SendMessage(TVM_GETNEXTITEM, TVGN_CARET));
}

// Inserts below the caret row, or at the end when there is none, with "*.*" as a placeholder name.
// The count column is left unset, which OnOK writes as an empty text.
HTREEITEM CSlDlg::AddRow()
{
    HTREEITEM caret = Caret();
    return m_list.InsertItem(_T("*.*"), TVI_ROOT, caret ? caret : TVI_LAST);
}

void CSlDlg::OnAdd()
{
    // Selecting the new row makes the next addition land below it, so repeated clicks keep their
    // order.
    if (HTREEITEM item = AddRow()) m_list.SelectItem(item);
}

void CSlDlg::OnDelete()
{
    HTREEITEM item = Caret();
    const LPARAM rows = m_list.SendMessage(TLM_GETROWCOUNT);
    if (rows == 1) {
        HTREEITEM only = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, 0));
        m_list.SetItemText(only, _T(""), 0);
        m_list.SetItemText(only, _T(""), 1);
    }
    // Without a caret the button removes the last row, whose index is rows - 1.
    if (!item && rows > 0) item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, rows - 1));
    if (!item) return;
    // Fetched before the deletion, since the handle of a deleted item can no longer be asked for
    // its neighbour.
    HTREEITEM next = m_list.GetNextSiblingItem(item);
    m_list.DeleteItem(item);
    if (next) m_list.SelectItem(next);
}

// Unlike the button, the menu command does not select the new row.
void CSlDlg::OnMenuAdd() { AddRow(); }

// Has no fallback to the last row: without a caret nothing is deleted.
void CSlDlg::OnMenuDelete()
{
    if (HTREEITEM item = Caret()) m_list.DeleteItem(item);
}

// Starts in-place editing of one cell, column 0 for the name and 1 for the count. The column
// travels in the low bits of the first parameter, so column 1 sends 0x80000001. A null item is
// ignored, which lets OnRename pass Caret() unchecked.
void CSlDlg::Edit(HTREEITEM item, int column)
{
    if (item)
        m_list.SendMessage(TVM_EDITLABELW, 0x80000000u | static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(item));
}

void CSlDlg::OnRename() { Edit(Caret(), 0); }

void CSlDlg::OnListRClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    CMenu menu;
    if (!menu.LoadMenu(IDM_POPUP)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    POINT at;
    GetCursorPos(&at);
    // Two copies of the point are needed: HitTest works in the list's client coordinates,
    // TrackPopupMenu in screen coordinates.
    POINT inList = at;
    m_list.ScreenToClient(&inList);
    UINT flags = 0;
    // Deleting and renaming work on the caret, so they stay in the menu when a caret exists, even
    // if the click hit empty space.
    if (!m_list.HitTest(CPoint(inList), &flags) && !Caret()) {
        popup->RemoveMenu(IDM_DELETE, MF_BYCOMMAND);
        popup->RemoveMenu(IDM_RENAME, MF_BYCOMMAND);
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CSlDlg::OnListDblClk(NMHDR*, LRESULT* result)
{
    *result = 0;
    auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUS));
    const int column = static_cast<int>(m_list.SendMessage(TVM_GETNEXTITEM, TLGN_FOCUSCOLUMN));
    if (!item) return;
    // The count is typed in place; a double click in another column opens the tree library, which
    // starts from the current name and replaces it only when the call returns 1.
    if (column == 1) {
        Edit(item, 1);
        return;
    }
    CString root;
    GetSoftPath(root);
    root += _T("Sys\\Customer\\图库中心\\图块库\\平面树");
    CString drawing = root + _T("\\已命名树.dwg");
    const TCHAR* current = m_list.GetItemText(item, 0);
    CString block = current ? current : _T("");
    if (GetSltRcdNameAndPath(_T("平面树"), root, root + _T("\\已命名树"), drawing, block) == 1)
        m_list.SetItemText(item, block, 0);
}

void CSlDlg::OnListEndEdit(NMHDR*, LRESULT* result) { *result = 0; }

void CSlDlg::OnOK()
{
    UpdateData(TRUE);
    // The outline's steps would never end.
    if (!IsPositiveLength(hostsys::crtAtof(m_arcLength.GetString()))) {
        AfxMessageBox(_T("弧长度必须大于0"));
        return;
    }
    // Rebuilt from the rows in display order, so a second OnOK cannot append to an earlier result.
    m_species.Empty();
    const LPARAM rows = m_list.SendMessage(TLM_GETROWCOUNT);
    for (LPARAM row = 0; row < rows; ++row) {
        auto item = reinterpret_cast<HTREEITEM>(m_list.SendMessage(TLM_GETITEMOFROW, 0, row));
        const TCHAR* name = m_list.GetItemText(item, 0);
        const TCHAR* count = m_list.GetItemText(item, 1);
        m_species += CString(name ? name : _T("")) + _T(":") + (count ? count : _T("")) + _T(",");
    }
    // Drops the comma after the last entry, "A:12,B:3," becoming "A:12,B:3". With no rows the text
    // is empty and there is nothing to drop.
    if (!m_species.IsEmpty()) m_species.Delete(m_species.GetLength() - 1);
    SetDialogData(_T("选择类型"), m_kind);
    SetDialogData(_T("弧长度"), m_arcLength);
    SetDialogData(_T("树木"), m_species);
    SetDialogData(_T("图形单位"), m_unitFlag);
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CSlDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_KIND, OnKindChange)
ON_BN_CLICKED(IDC_PICK_ARC, OnPickArc)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_RENAME, OnRename)
ON_COMMAND(IDM_ADD, OnMenuAdd)
ON_COMMAND(IDM_DELETE, OnMenuDelete)
ON_COMMAND(IDM_RENAME, OnRename)
ON_NOTIFY(NM_RCLICK, IDC_LIST, OnListRClick)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
ON_NOTIFY(TVN_ENDLABELEDITW, IDC_LIST, OnListEndEdit)
END_MESSAGE_MAP()
