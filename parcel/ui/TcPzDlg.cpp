/*
 * Edits the fill settings and two hatch scheme trees, one by land use and one by attribute, of
 * which one is shown at a time. OnInitDialog and Reload copy g_Optbook into the page's fields and
 * the two models; Apply writes them back. Mouse, menu and keys change the model's rows: single
 * cells are updated in place, while added, deleted or moved rows go through Perform, which renders
 * the whole tree again. Each tree's rows map links its items to the model's rows and is valid only
 * until the next render.
 */
#include "parcel/ui/TcPzDlg.h"

#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "ed/acedColorDialog.h"
#include "ed/acedads.h"
#include "parcel/core/ColorText.h"
#include "parcel/core/NumberText.h"
#include "parcel/ui/SettingsDialogIds.h"
#include "parcel/ui/TemplateParts.h"
#include "parcel/ui/TreeListCells.h"
#include "win/Resources.h"

namespace {

const COLORREF kChildBackground = RGB(236, 255, 255);
const COLORREF kTopBackground = RGB(255, 255, 255);
// Positions in the image list that BuildImages fills: the frame is 0, the three bitmaps are 1 to
// 3, open.ico is 4 and close.ico is 5. Colour swatches follow from 6 on.
const int kSwitchOn = 4, kSwitchOff = 5;
const wchar_t* const kAttributeHeadings[] = {L"属性内容", L"属性说明", L"填充图案", L"填充比例", L"填充角度",
                                             L"色块开关", L"色块颜色", L"图案开关", L"图案颜色"};
// One width for each heading above, in the same column order.
const int kAttributeWidths[] = {90, 120, 60, 60, 60, 20, 90, 20, -1};

// The title record's texts in column order.
CString TitleHeading(const ParCelHatch& title, int column)
{
    // The order has to match the scheme's column numbers, since the column is used as the index
    // without a check.
    const CString* fields[] = {&title.name,       &title.explain,       &title.pattern,
                               &title.scale,      &title.angle,         &title.colorswitch,
                               &title.colorindex, &title.patternswitch, &title.patternindex};
    return *fields[column];
}

// The column kind decides how a cell is shown and what a double-click does: a switch shows only an
// icon, a colour shows its text and a swatch, and the others are plain text.
bool IsSwitch(int column) { return column == kSchemeColorSwitch || column == kSchemePatternSwitch; }
bool IsColor(int column) { return column == kSchemeColor || column == kSchemePatternColor; }

}  // namespace

namespace {

// A grey one-pixel frame around white: every swatch is this frame with the inside painted.
std::vector<COLORREF> SwatchFrame()
{
    std::vector<COLORREF> pixels(13 * 13, RGB(255, 255, 255));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            if (x == 0 || y == 0 || x == 12 || y == 12) pixels[size_t(y * 13 + x)] = RGB(128, 128, 128);
    return pixels;
}

}  // namespace

void CTcPzDlg::RegisterTemplate(HINSTANCE module)
{
    win::DialogTemplate t = win::MakeDialog(IDD_TCPZ, L"", 312, 190, {}, parceltemplates::kPageStyle);
    // The tab order and the radio groups follow this order. WS_GROUP separates the mode pair from
    // the colour pair, so that a choice in one leaves the other alone.
    t.controls = {
        win::AutoRadioButton(IDC_TP_BYLANDUSE, L"按性质填充", 4, 4, 60, 10, WS_GROUP),
        win::AutoRadioButton(IDC_TP_BYATTRIBUTE, L"按属性填充：", 68, 4, 62, 10),
        win::ComboBoxControl(IDC_TP_ATTRIBUTE, 132, 2, 60, 100, parceltemplates::kDropDown,
                             {L"用地面积", L"建筑限高", L"容积率", L"地块编码", L"用地性质", L"建筑密度", L"建筑面积"}),
        win::LText(IDC_TP_MATCHLABEL, L"匹配方式：", 198, 4, 40, 10),
        win::ComboBoxControl(IDC_TP_MATCH, 240, 2, 66, 60, parceltemplates::kDropList,
                             {L"标准字符串", L"通配符", L"运算符"}),
        win::GroupBox(IDC_TP_MIXEDGROUP, L"兼容用地填色方案", 4, 16, 200, 22),
        win::AutoRadioButton(IDC_TP_CODECOLOR, L"用地代码颜色", 10, 25, 70, 10, WS_GROUP),
        win::AutoRadioButton(IDC_TP_MIXEDCOLOR, L"混合用地颜色", 90, 25, 70, 10),
        parceltemplates::Frame(IDC_TP_PLACEHOLDER, 4, 42, 270, 144),
    };
    // Buttons that no handler serves; the popup menu and the keys offer the same.
    const wchar_t* buttons[] = {L"添加", L"删除", L"上移", L"下移", L"移至最顶", L"移至最底"};
    for (int i = 0; i < 6; ++i)
        t.controls.push_back(parceltemplates::Disabled(win::PushButton(520 + i, buttons[i], 278, 42 + 18 * i, 32, 14)));
    win::RegisterDialog(module, t);
    win::MenuTemplate scheme;
    scheme.items.push_back({0,
                            L"",
                            0,
                            {{ID_SCHEME_ADD, L"添加一项(&A)"},
                             {ID_SCHEME_INSERT, L"插入一项(&I)"},
                             {ID_SCHEME_ADDCHILD, L"添加子项(&R)"},
                             {ID_SCHEME_DELETE, L"删除该项(&E)"},
                             {0, L""},
                             {ID_SCHEME_UP, L"上    移(&U)"},
                             {ID_SCHEME_DOWN, L"下    移&(W)"},
                             {ID_SCHEME_TOP, L"移至最上(&T)"},
                             {ID_SCHEME_BOTTOM, L"移至最下(&B)"}}});
    win::RegisterMenu(module, IDR_SCHEME_MENU, scheme);
    win::RegisterBitmapPixels(module, IDB_SWATCH_FRAME, 13, 13, SwatchFrame());
}

// The trees point at models that are members of the same dialog, so both live equally long and the
// pointers need no release.
CTcPzDlg::CTcPzDlg(CWnd* parent) : CAcUiDialog(IDD_TCPZ, parent)
{
    m_land.model = &m_landModel;
    m_att.model = &m_attModel;
}

void CTcPzDlg::DoDataExchange(CDataExchange* pDX)
{
    CAcUiDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_TP_ATTRIBUTE, m_hatchAttribute);
    DDX_CBIndex(pDX, IDC_TP_MATCH, m_hatchMatchMode);
    // One button of each pair is enough to read the pair, as exactly one is checked: the land-use
    // mode is 1 unless the attribute button is checked.
    if (pDX->m_bSaveAndValidate) {
        m_mixedUseColorMode = IsDlgButtonChecked(IDC_TP_MIXEDCOLOR) ? 1 : 0;
        m_hatchByLandUse = IsDlgButtonChecked(IDC_TP_BYATTRIBUTE) ? 0 : 1;
    } else {
        CheckRadioButton(IDC_TP_CODECOLOR, IDC_TP_MIXEDCOLOR,
                         m_mixedUseColorMode ? IDC_TP_MIXEDCOLOR : IDC_TP_CODECOLOR);
        CheckDlgButton(IDC_TP_BYLANDUSE, m_hatchByLandUse ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_TP_BYATTRIBUTE, m_hatchByLandUse ? BST_UNCHECKED : BST_CHECKED);
    }
}

// Has to run before a tree is rendered: Swatch copies m_frame, and the switch icons are found by
// the order in which images are added here.
void CTcPzDlg::BuildImages()
{
    m_images.Create(13, 13, ILC_COLOR32 | ILC_MASK, 8, 8);
    m_images.SetBkColor(RGB(255, 255, 255));
    m_frame = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_SWATCH_FRAME));
    // The list keeps its own copy of each picture, so the loaded bitmaps and icons below can be
    // deleted at once. m_frame is kept, because Swatch still needs it.
    ImageList_Add(m_images, m_frame, nullptr);
    CString root;
    GetSoftPath(root);
    for (const wchar_t* name : {L"未命名1.bmp", L"未命名2.bmp", L"未命名4.bmp", L"open.ico", L"close.ico"}) {
        const CString path = root + _T("Sys\\图标10\\") + name;
        // Bitmaps and icons need different load and add calls. Either way each name adds one
        // image.
        if (CString(name).Find(_T(".bmp")) >= 0) {
            HBITMAP bmp = (HBITMAP)LoadImage(nullptr, path, IMAGE_BITMAP, 13, 13, LR_LOADFROMFILE);
            // A missing file still takes its place, so the switch icons keep their indices.
            ImageList_Add(m_images, bmp ? bmp : m_frame, nullptr);
            if (bmp) DeleteObject(bmp);
        } else {
            HICON icon = (HICON)LoadImage(nullptr, path, IMAGE_ICON, 13, 13, LR_LOADFROMFILE);
            if (icon) {
                ImageList_AddIcon(m_images, icon);
                DestroyIcon(icon);
            } else {
                ImageList_Add(m_images, m_frame, nullptr);
            }
        }
    }
}

// Draws the frame into a new bitmap, paints the inside and adds the result to the image list. The
// return value is the new image's index, which the caller sets on the cell.
int CTcPzDlg::Swatch(const CString& colorText)
{
    // GDI expects a COLORREF with red in the lowest byte, so the bytes are swapped first.
    const COLORREF color = SwapColorByteOrder(ColorTextRgb(colorText));
    HDC screen = ::GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen), target = CreateCompatibleDC(screen);
    HBITMAP swatch = CreateCompatibleBitmap(screen, 13, 13);
    HGDIOBJ oldSource = SelectObject(source, m_frame), oldTarget = SelectObject(target, swatch);
    BitBlt(target, 0, 0, 13, 13, source, 0, 0, SRCCOPY);
    HBRUSH brush = CreateSolidBrush(color);
    // FillRect leaves out the right and bottom edges: this paints pixels 1 to 11 and keeps the
    // grey border at 0 and 12.
    RECT inside{1, 1, 12, 12};
    FillRect(target, &inside, brush);
    DeleteObject(brush);
    // The swatch must be out of its device context before ImageList_Add reads it, and the DCs must
    // release their bitmaps before they are deleted.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    ::ReleaseDC(nullptr, screen);
    const int index = ImageList_Add(m_images, swatch, nullptr);
    DeleteObject(swatch);
    return index;
}

BOOL CTcPzDlg::OnInitDialog()
{
    // The base class already moves the fields into the controls here, before the settings are
    // read; the UpdateData(FALSE) further down shows the real values.
    CAcUiDialog::OnInitDialog();
    m_mixedUseColorMode = g_Optbook.mixedUseColorMode;
    m_hatchByLandUse = g_Optbook.hatchByLandUse;
    m_hatchMatchMode = g_Optbook.hatchMatchMode;
    m_hatchAttribute = g_Optbook.hatchAttribute;
    BuildImages();
    const DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_NOTOOLTIPS;
    for (Tree* tree : {&m_land, &m_att}) {
        // Both trees take the same place and the same control id; ShowVisibleControls picks the
        // one that is seen.
        treecells::CreateOver(tree->ctrl, this, IDC_TP_PLACEHOLDER, IDC_TP_TREE, style);
        tree->ctrl.SetImageList(&m_images, TVSIL_NORMAL);
    }
    // The models are filled before the columns are made, because the land-use tree takes its
    // headings from the title record in its model.
    m_landModel.Fill(g_Optbook.kindHatches);
    m_attModel.Fill(g_Optbook.attHatches);
    SetColumns(m_land, true);
    SetColumns(m_att, false);
    Render(m_land, nullptr);
    Render(m_att, nullptr);
    UpdateData(FALSE);
    ShowVisibleControls();
    return TRUE;
}

void CTcPzDlg::SetColumns(Tree& tree, bool fromTitle)
{
    for (int c = 0; c < kSchemeColumns; ++c) {
        // The land-use tree uses 20 for a switch column and 80 for the others; the attribute tree
        // uses its own table.
        const int width = fromTitle ? (IsSwitch(c) ? 20 : 80) : kAttributeWidths[c];
        const CString heading = fromTitle ? TitleHeading(tree.model->Title(), c) : CString(kAttributeHeadings[c]);
        tree.ctrl.InsertColumn(c, heading, LVCFMT_LEFT, width);
    }
}

// Shows one model row in its item. A switch cell has no text: the value "1" gives the on icon and
// every other value the off icon. The background tells child rows from top rows.
void CTcPzDlg::ShowCells(Tree& tree, HTREEITEM item, const SchemeRow& row)
{
    const COLORREF background = row.parent ? kChildBackground : kTopBackground;
    for (int c = 0; c < kSchemeColumns; ++c) {
        if (IsSwitch(c)) {
            tree.ctrl.SetItemText(item, _T(""), c);
            treecells::SetImage(tree.ctrl, item, c, row.cells[c] == _T("1") ? kSwitchOn : kSwitchOff);
        } else {
            tree.ctrl.SetItemText(item, row.cells[c], c);
            if (IsColor(c)) treecells::SetImage(tree.ctrl, item, c, Swatch(row.cells[c]));
        }
        treecells::SetBk(tree.ctrl, item, c, background);
    }
}

// Walks the rows depth first and records each item in the rows map. The item made for the row in
// select comes back through selected, which stays unchanged if that row is not met.
void CTcPzDlg::RenderRows(Tree& tree, const std::vector<std::unique_ptr<SchemeRow>>& rows, HTREEITEM parent,
                          SchemeRow* select, HTREEITEM& selected)
{
    for (const auto& row : rows) {
        HTREEITEM item = tree.ctrl.InsertItem(row->cells[kSchemeName], parent, TVI_LAST);
        tree.rows[item] = row.get();
        ShowCells(tree, item, *row);
        if (row.get() == select) selected = item;
        RenderRows(tree, row->children, item, select, selected);
        // Only after the children are inserted, since an item without children cannot be expanded.
        if (!row->children.empty() && row->expanded) tree.ctrl.Expand(item, TVE_EXPAND);
    }
}

// Rebuilds the tree from its model. The old map entries go first, as their item handles are dead
// and their rows may have been deleted. Open branches survive because the expanded flag is kept in
// the row.
void CTcPzDlg::Render(Tree& tree, SchemeRow* select)
{
    tree.ctrl.DeleteAllItems();
    tree.rows.clear();
    HTREEITEM selected = nullptr;
    RenderRows(tree, tree.model->Rows(), TVI_ROOT, select, selected);
    if (selected) {
        tree.ctrl.SelectItem(selected);
        tree.ctrl.EnsureVisible(selected);
    }
}

void CTcPzDlg::ShowVisibleControls()
{
    const bool byLandUse = m_hatchByLandUse != 0;
    m_land.ctrl.ShowWindow(byLandUse ? SW_SHOW : SW_HIDE);
    m_att.ctrl.ShowWindow(byLandUse ? SW_HIDE : SW_SHOW);
    // Both trees have the id 123: the one shown comes first among the page's windows.
    ::SetWindowPos(Shown().ctrl.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (int id : {IDC_TP_ATTRIBUTE, IDC_TP_MATCHLABEL, IDC_TP_MATCH})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(byLandUse ? SW_HIDE : SW_SHOW);
    if (byLandUse)
        for (int id : {IDC_TP_MIXEDGROUP, IDC_TP_CODECOLOR, IDC_TP_MIXEDCOLOR})
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_SHOW);
}

void CTcPzDlg::OnMode()
{
    // The fields have to follow the clicked button first, because the visible controls are chosen
    // from m_hatchByLandUse.
    UpdateData(TRUE);
    ShowVisibleControls();
}

// Keeps the fields current between clicks; Perform, for one, reads the match mode to name a new
// row.
void CTcPzDlg::OnFieldChange() { UpdateData(TRUE); }

// Uses find and not the index operator, so a missing selection gives null and adds no empty entry
// to the map.
SchemeRow* CTcPzDlg::Focused(Tree& tree)
{
    auto it = tree.rows.find(tree.ctrl.GetSelectedItem());
    return it == tree.rows.end() ? nullptr : it->second;
}

void CTcPzDlg::OnDoubleClick(Tree& tree)
{
    int column = 0;
    UINT flags = 0;
    HTREEITEM item = treecells::CellUnderCursor(tree.ctrl, column, &flags);
    // Clicks on the expand button or the state icon do not count as clicks on a cell.
    if (!item || (flags & (TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON))) return;
    SchemeRow* row = tree.rows[item];
    if (!row) return;
    // A row with children opens or closes first. The flag is read back from the control, so that
    // it holds the real state for the next render.
    if (!row->children.empty()) {
        tree.ctrl.Expand(item, TVE_TOGGLE);
        row->expanded = (tree.ctrl.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    }
    // Group rows only open and close; their cells are not edited.
    if (tree.model->IsGroupRow(row)) return;
    if (IsSwitch(column)) {
        HatchSchemeModel::Toggle(row, column);
        treecells::SetImage(tree.ctrl, item, column, row->cells[column] == _T("1") ? kSwitchOn : kSwitchOff);
    } else if (IsColor(column)) {
        tree.ctrl.SelectItem(item);
        // ChooseColor works on the selected items, so the clicked one is selected first.
        ChooseColor(tree, column);
    } else if (tree.model->CanEditText(row, column) && GetKeyState(VK_CONTROL) >= 0) {
        treecells::Edit(tree.ctrl, item, column);
    }
}

// Asks for a colour and writes it into one column of all selected rows. The dialog opens on green
// each time, whatever the cell holds, and cancelling it changes nothing.
void CTcPzDlg::ChooseColor(Tree& tree, int column)
{
    AcCmColor color, layer;
    color.setRGB(0, 255, 0);
    layer.setColorIndex(7);
    if (!acedSetColorDialogTrueColor(color, false, layer, AcCm::kACITab | AcCm::kTrueColorTab)) return;
    // An index choice is stored as its index; a true colour as its three values, whatever they are.
    CString text;
    // An index is stored under its name, or as its number if it has none, such as "30". A true
    // colour becomes a text like "0,128,255".
    if (color.isByACI()) {
        text = ColorIndexName(color.colorIndex());
        if (text.IsEmpty()) text.Format(_T("%d"), color.colorIndex());
    } else {
        text.Format(_T("%d,%d,%d"), color.red(), color.green(), color.blue());
    }
    std::vector<HTREEITEM> items;
    for (HTREEITEM h = tree.ctrl.GetNextItem(nullptr, TLGN_NEXTSELECTED); h;
         h = tree.ctrl.GetNextItem(h, TLGN_NEXTSELECTED))
        items.push_back(h);
    // If the control reports no selected items, the current item is used alone.
    if (items.empty() && tree.ctrl.GetSelectedItem()) items.push_back(tree.ctrl.GetSelectedItem());
    for (HTREEITEM h : items) {
        SchemeRow* row = tree.rows[h];
        // Group rows inside a multiple selection are passed over.
        if (!row || tree.model->IsGroupRow(row)) continue;
        row->cells[column] = text;
        tree.ctrl.SetItemText(h, text, column);
        treecells::SetImage(tree.ctrl, h, column, Swatch(text));
    }
}

// Shows the scheme popup with just the entries that the model allows for the clicked row; if it
// allows none, no menu appears.
void CTcPzDlg::OnRightClick(Tree& tree)
{
    int column = 0;
    HTREEITEM item = treecells::CellUnderCursor(tree.ctrl, column);
    SchemeRow* row = item ? tree.rows[item] : nullptr;
    const int entries = tree.model->MenuFor(row);
    if (!entries) return;
    // Perform acts on the selected item, so the clicked row has to be selected before the menu
    // opens.
    tree.ctrl.SelectItem(item);
    CMenu menu;
    if (!menu.LoadMenu(IDR_SCHEME_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    popup->RemoveMenu(ID_SCHEME_INSERT, MF_BYCOMMAND);
    if (!(entries & kMenuAddItem)) popup->RemoveMenu(ID_SCHEME_ADD, MF_BYCOMMAND);
    if (!(entries & kMenuAddChild)) popup->RemoveMenu(ID_SCHEME_ADDCHILD, MF_BYCOMMAND);
    if (!(entries & kMenuDelete)) popup->RemoveMenu(ID_SCHEME_DELETE, MF_BYCOMMAND);
    CPoint point;
    GetCursorPos(&point);
    // TPM_RETURNCMD returns the chosen command instead of posting it. If the menu is dismissed it
    // returns 0, which Perform ignores.
    Perform(tree, popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, this), false);
}

// Carries out a command from the menu or the keyboard on the selected row. The keys do not pass
// through the filtered menu, so the permissions are checked again here.
void CTcPzDlg::Perform(Tree& tree, UINT command, bool byKey)
{
    SchemeRow* row = Focused(tree);
    // In the attribute tree a new row gets an example that suits the match mode; in the land-use
    // tree it gets a fixed name.
    const CString name =
        tree.model->IsAttributeTree() ? HatchSchemeModel::ExampleName(m_hatchMatchMode) : CString(_T("新类别"));
    const int entries = tree.model->MenuFor(row);
    // A move keeps the selection on the moved row; adding and deleting replace it with the row the
    // model returns.
    SchemeRow* select = row;
    bool changed = false;
    switch (command) {
        case ID_SCHEME_ADD:
            // With no row selected an item can still be added, so that an empty tree can get its
            // first row.
            if (row && !(entries & kMenuAddItem)) return;
            select = tree.model->AddItem(row, name);
            changed = true;
            break;
        case ID_SCHEME_ADDCHILD:
            if (!(entries & kMenuAddChild)) return;
            select = tree.model->AddChild(row, name);
            changed = true;
            break;
        case ID_SCHEME_DELETE:
            if (!(entries & kMenuDelete)) return;
            select = tree.model->Delete(row, byKey);
            changed = true;
            break;
        // The test for a row comes first, so the model is not called without one. A move that
        // changes nothing reports false and saves the render.
        case ID_SCHEME_UP: changed = row && tree.model->MoveUp(row); break;
        case ID_SCHEME_DOWN: changed = row && tree.model->MoveDown(row); break;
        case ID_SCHEME_TOP: changed = row && tree.model->MoveTop(row); break;
        case ID_SCHEME_BOTTOM: changed = row && tree.model->MoveBottom(row); break;
        default: return;
    }
    if (changed) Render(tree, select);
}

BOOL CTcPzDlg::OnEndEdit(Tree& tree, NMTVDISPINFOW* info)
{
    // No text means that the edit was cancelled, and the cell keeps its value.
    if (!info->item.pszText) return FALSE;
    SchemeRow* row = tree.rows[info->item.hItem];
    // This control passes the edited column in cChildren. It is checked because it indexes the
    // row's cells below.
    const int column = info->item.cChildren;
    if (!row || column < 0 || column >= kSchemeColumns) return TRUE;
    // The pattern scale becomes the hatch's: a text that reads as no finite number is refused.
    const CString refusal = column == kSchemeScale ? NonFiniteRefusal(_T("比例"), info->item.pszText) : CString();
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return TRUE;
    }
    // The model's cell is updated here; FALSE goes with a stored text, while the refused ones
    // above return TRUE.
    row->cells[column] = info->item.pszText;
    return FALSE;
}

BOOL CTcPzDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
    // Both trees have the same control id, so the sender is told apart by its window handle.
    Tree* tree = hdr->hwndFrom == m_land.ctrl.m_hWnd ? &m_land : hdr->hwndFrom == m_att.ctrl.m_hWnd ? &m_att : nullptr;
    if (tree) {
        switch (hdr->code) {
            case NM_DBLCLK:
                OnDoubleClick(*tree);
                *result = 1;
                return TRUE;
            case NM_RCLICK:
                OnRightClick(*tree);
                *result = 1;
                return TRUE;
            case TVN_ENDLABELEDITW: *result = OnEndEdit(*tree, reinterpret_cast<NMTVDISPINFOW*>(lParam)); return TRUE;
            default: break;
        }
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

// Catches the tree's keys before the dialog's own key handling can use them. While a cell is being
// edited the keys go to the edit box, a different window, so Insert, Delete and the arrows keep
// their usual meaning there.
BOOL CTcPzDlg::PreTranslateMessage(MSG* pMsg)
{
    Tree& tree = Shown();
    const bool keyDown = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    if (!keyDown || pMsg->hwnd != tree.ctrl.m_hWnd) return CAcUiDialog::PreTranslateMessage(pMsg);
    // A key pressed with Alt arrives as WM_SYSKEYDOWN, which is why both messages are accepted
    // above.
    const bool alt = GetKeyState(VK_MENU) < 0;
    SchemeRow* row = Focused(tree);
    HTREEITEM item = tree.ctrl.GetSelectedItem();
    switch (pMsg->wParam) {
        case VK_INSERT: Perform(tree, alt ? ID_SCHEME_ADDCHILD : ID_SCHEME_ADD, true); return TRUE;
        case VK_DELETE:
            // Alt+Delete is swallowed without deleting anything.
            if (!alt) Perform(tree, ID_SCHEME_DELETE, true);
            return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
            // Only a row with children opens or closes; on other rows the arrow is swallowed. The
            // flag is set together with the control, so that the next render shows the same state.
            if (row && item && !row->children.empty()) {
                row->expanded = pMsg->wParam == VK_RIGHT;
                tree.ctrl.Expand(item, row->expanded ? TVE_EXPAND : TVE_COLLAPSE);
            }
            return TRUE;
        default: break;
    }
    // From here on only Alt combinations are handled; plain Up, Down, Home and End still move the
    // selection.
    if (!alt) return CAcUiDialog::PreTranslateMessage(pMsg);
    const std::pair<WPARAM, UINT> moves[] = {
        {VK_UP, ID_SCHEME_UP}, {VK_DOWN, ID_SCHEME_DOWN}, {VK_HOME, ID_SCHEME_TOP}, {VK_END, ID_SCHEME_BOTTOM}};
    for (const auto& [key, command] : moves)
        if (pMsg->wParam == key) Perform(tree, command, true);
    return TRUE;  // every other Alt combination is the page's and does nothing
}

// Takes over the settings again and drops changes that were not applied. Filling a model replaces
// its rows, so both trees have to be rendered before their maps are used again.
void CTcPzDlg::Reload()
{
    m_mixedUseColorMode = g_Optbook.mixedUseColorMode;
    m_hatchByLandUse = g_Optbook.hatchByLandUse;
    m_hatchMatchMode = g_Optbook.hatchMatchMode;
    m_hatchAttribute = g_Optbook.hatchAttribute;
    m_landModel.Fill(g_Optbook.kindHatches);
    m_attModel.Fill(g_Optbook.attHatches);
    Render(m_land, nullptr);
    Render(m_att, nullptr);
    UpdateData(FALSE);
    ShowVisibleControls();
}

void CTcPzDlg::StoreTree(Tree& tree, HatchRuleList& list, int& progress)
{
    tree.model->Store(list);
    // The rows map holds one entry for each rendered row, children included, so its size is the
    // tree's share of the progress.
    progress += int(tree.rows.size());
    acedSetStatusBarProgressMeterPos(progress);
}

// Writes the page's state to g_Optbook. UpdateData comes first so that the latest input in the
// controls is included.
void CTcPzDlg::Apply()
{
    UpdateData(TRUE);
    g_Optbook.mixedUseColorMode = m_mixedUseColorMode;
    g_Optbook.hatchByLandUse = m_hatchByLandUse;
    g_Optbook.hatchMatchMode = m_hatchMatchMode;
    g_Optbook.hatchAttribute = m_hatchAttribute;
    // The range is the sum of both trees, so the meter ends full: with 40 and 10 rows it goes to
    // 40 and then to 50.
    acedSetStatusBarProgressMeter(_T("...正在处理"), 0, int(m_land.rows.size() + m_att.rows.size()));
    int progress = 0;
    StoreTree(m_land, g_Optbook.kindHatches, progress);
    StoreTree(m_att, g_Optbook.attHatches, progress);
    acedRestoreStatusBar();
}

// The attribute combo can be typed into, so it needs both the selection and the edit message; the
// match combo is a pure list and sends only the first.
BEGIN_MESSAGE_MAP(CTcPzDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_TP_CODECOLOR, OnMode)
ON_BN_CLICKED(IDC_TP_MIXEDCOLOR, OnMode)
ON_BN_CLICKED(IDC_TP_BYLANDUSE, OnMode)
ON_BN_CLICKED(IDC_TP_BYATTRIBUTE, OnMode)
ON_CBN_SELCHANGE(IDC_TP_ATTRIBUTE, OnFieldChange)
ON_CBN_EDITCHANGE(IDC_TP_ATTRIBUTE, OnFieldChange)
ON_CBN_SELCHANGE(IDC_TP_MATCH, OnFieldChange)
END_MESSAGE_MAP()
