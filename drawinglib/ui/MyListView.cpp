/*
 * Runs the block list of the library pane: its two pop-up menus, its view modes, its selection and
 * the preview beside it. Clicks and right clicks go through ShowBlock, which loads the preview and
 * records the name in m_currentBlock; the menu commands then work on that name or on the selected
 * items. The state of the pane, such as the current drawing, the tree and the preview, is fetched
 * through DockDialog, which may return null. The menus must be registered with RegisterTemplate
 * before a right click can load them. The insertion and library operations in the message map
 * share these members.
 */
#include "drawinglib/ui/MyListView.h"

#include "base/settings/DistOptbook.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/DockDialog.h"
#include "ed/AcApDocManager.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/preview/GsPreviewCtrl.h"
#include "win/AdUiDockControlBar.h"
#include "win/AfxMenu.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

// The single top-level entry holds the pop-up that ShowItemMenu takes with GetSubMenu(0). The view
// commands have their own ids here, separate from those of the list menu, and ModeOf brings the
// two sets together.
win::MenuTemplate BlockMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"块操作",
                   0,
                   {{32780, L"插块(&A)"},
                    {32781, L"图块替换"},
                    {32768, L"改块名(&R)"},
                    {32794, L"删除块(&E)"},
                    {32771, L"更新图块预览(&U)"},
                    {32782, L"ACAD方式插块"},
                    {0,
                     L"视图",
                     0,
                     {{ID_VIEW_ICONS_BLOCK, L"大图标"},
                      {ID_VIEW_SMALL_BLOCK, L"小图标"},
                      {ID_VIEW_LIST_BLOCK, L"列表"},
                      {ID_VIEW_DETAILS_BLOCK, L"详细资料"}}},
                    {ID_SET_INSERT_MODE, L"设置插块方式"},
                    {ID_SELECT_ALL, L"全部选择(&A)"}}}};
    return menu;
}

// Used for a click beside the items, so it offers imports into the library instead of operations
// on one block. It has the same single top-level entry as the block menu.
win::MenuTemplate ListMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"工具条下拉",
                   0,
                   {{32769, L"导入图块文件(&F)"},
                    {32795, L"从文件导入块(&B)"},
                    {36780, L"从当前图导入块(&D)"},
                    {32770, L"从当前图中制作块(&C)"},
                    {32771, L"更新图块预览((&U)"},
                    {ID_VIEW_ICONS, L"大图表(&G)"},
                    {ID_VIEW_SMALL, L"小图表(&M)"},
                    {ID_VIEW_LIST, L"列  表(&L)"},
                    {ID_VIEW_DETAILS, L"详细资料(&X)"},
                    {ID_SET_INSERT_MODE, L"设置插块方式"},
                    {ID_SELECT_ALL, L"全部选择(&A)"}}}};
    return menu;
}

}  // namespace

void CMyListView::RegisterTemplate(HINSTANCE module)
{
    win::RegisterMenu(module, IDR_BLOCK_MENU, BlockMenu());
    win::RegisterMenu(module, IDR_LIST_MENU, ListMenu());
}

namespace {

// The list's view mode for a menu command of either menu.
DWORD ModeOf(UINT id)
{
    switch (id) {
        case ID_VIEW_ICONS:
        case ID_VIEW_ICONS_BLOCK: return LVS_ICON;
        case ID_VIEW_SMALL:
        case ID_VIEW_SMALL_BLOCK: return LVS_SMALLICON;
        case ID_VIEW_LIST:
        case ID_VIEW_LIST_BLOCK: return LVS_LIST;
        // The two details commands end here, as does any id not listed above.
        default: return LVS_REPORT;
    }
}

// Menu items take the check mark the update handlers give.
class CMenuItemCmdUI : public CCmdUI {
public:
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // The item is found by its command id, so its position in the menu doesn't matter. Any
        // non-zero value sets the tick.
        if (m_pMenu) m_pMenu->CheckMenuItem(m_nID, MF_BYCOMMAND | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        if (m_pMenu) m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    }
};

}  // namespace

IMPLEMENT_DYNCREATE(CMyListView, CListView)

BEGIN_MESSAGE_MAP(CMyListView, CListView)
ON_NOTIFY_REFLECT(NM_CLICK, OnItemClick)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(ID_INSERT_CURRENT, InsertCurrentBlock)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_COMMAND(ID_SELECT_ALL, OnSelectAll)
ON_COMMAND_RANGE(ID_VIEW_ICONS, ID_VIEW_DETAILS, OnViewMode)
ON_COMMAND_RANGE(ID_VIEW_ICONS_BLOCK, ID_VIEW_DETAILS_BLOCK, OnViewMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ICONS, ID_VIEW_DETAILS, OnUpdateViewMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_ICONS_BLOCK, ID_VIEW_DETAILS_BLOCK, OnUpdateViewMode)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_COMMAND(ID_REPLACE_IN_DRAWING, ReplaceInDrawing)
ON_COMMAND(ID_INSERT_WITH_HOST, InsertWithHostCommand)
ON_COMMAND(ID_RENAME_BLOCK, RenameBlock)
ON_COMMAND(ID_DELETE_SELECTED, DeleteSelectedBlocks)
ON_COMMAND(ID_IMPORT_FROM_FILE, ImportBlocksFromFile)
ON_COMMAND(ID_ADD_DRAWING_FILES, AddDrawingFilesAsBlocks)
ON_COMMAND(ID_IMPORT_FROM_DRAWING, ImportBlocksFromDrawing)
ON_COMMAND(ID_MAKE_BLOCK, MakeBlockFromDrawing)
ON_COMMAND(ID_UPDATE_PREVIEWS, UpdateLibraryPreviews)
ON_COMMAND(ID_SET_INSERT_MODE, WriteInsertionSettings)
END_MESSAGE_MAP()

BOOL CMyListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // LVS_SHOWSELALWAYS keeps the selection visible after the focus has gone to the drawing, which
    // happens whenever the mouse leaves the list.
    cs.style = (cs.style & ~WS_BORDER) | LVS_ICON | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return CListView::PreCreateWindow(cs);
}

BOOL CMyListView::PreTranslateMessage(MSG* msg)
{
    // The high bit of GetKeyState tells that Ctrl is down. Returning TRUE consumes the key, so the
    // list control doesn't see it.
    if (msg->message == WM_KEYDOWN && msg->wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        SelectAllItems();
        return TRUE;
    }
    return CListView::PreTranslateMessage(msg);
}

// Climbs the parent windows until one is a CDockDialog. Null when there is none, so callers have
// to test the result.
CDockDialog* CMyListView::DockDialog() const
{
    for (CWnd* up = GetParent(); up; up = up->GetParent())
        if (auto* dialog = dynamic_cast<CDockDialog*>(up)) return dialog;
    return nullptr;
}

// Decided by the folder chosen in the tree, not by the list item, so the answer holds for the
// whole list.
bool CMyListView::IsHatchSelection() const
{
    CDockDialog* dialog = DockDialog();
    return dialog && dialog->GetTree() && IsHatchFolder(dialog->GetTree()->m_parentText);
}

bool CMyListView::IsColorFillSelection() const
{
    CDockDialog* dialog = DockDialog();
    return dialog && dialog->GetTree() &&
           IsColorFillDrawing(dialog->GetTree()->m_parentText, dialog->GetTree()->m_itemText);
}

void CMyListView::ShowBlock(const CString& name)
{
    CDockDialog* dialog = DockDialog();
    CGsPreviewCtrl* preview = dialog ? dialog->GetPreview() : nullptr;
    if (!preview) return;
    // Loading a block is skipped when its name is the current one. After a change to the block
    // itself, callers must empty m_currentBlock first, as RenameBlock does.
    if (name != m_currentBlock) {
        CWaitCursor wait;
        ResourceScope resources;
        preview->ShowLibraryBlock(dialog->m_curDrawing, name);
        m_currentBlock = name;
    }
    // Set even when the load was skipped, so the text always matches the block in the preview.
    if (CWnd* description = dialog->GetDescription()) description->SetWindowText(preview->m_description);
}

void CMyListView::OnItemClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // Without an open document the click is ignored.
    if (!acDocManager->curDocument()) return;
    const int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (item < 0) {
        m_itemHit = 0;
        return;
    }
    m_currentIndex = item;
    const CString text = GetListCtrl().GetItemText(item, 0);
    // True-colour fills have no block to show.
    if (IsColorFillSelection()) return;
    // Reached only for blocks and pattern hatches; a colour fill has already returned, leaving
    // m_currentBlock as it was.
    m_itemHit = 1;
    ShowBlock(text);
    if (CDockDialog* dialog = DockDialog()) {
        // Keeps the block replacement's input in step with the click, so the command works without
        // going through this list's menu.
        g_Optbook.libraryFolder = dialog->m_curDrawing;
        g_Optbook.libraryItem = m_currentBlock;
    }
}

void CMyListView::OnRButtonDown(UINT, CPoint point) { ShowItemMenu(point); }

void CMyListView::ShowItemMenu(CPoint point)
{
    if (!acedGetAcadDwgView()) return;
    CListCtrl& list = GetListCtrl();
    UINT flags = 0;
    // HitTest returns -1 beside the items, and that chooses the list menu below.
    m_currentIndex = list.HitTest(point, &flags);
    const bool hit = m_currentIndex >= 0;
    m_itemHit = hit ? 1 : 0;
    if (hit) {
        list.SendMessage(LVM_SETSELECTIONMARK, 0, m_currentIndex);
        list.SetCheck(m_currentIndex, TRUE);
        ShowBlock(list.GetItemText(m_currentIndex, 0));
        // Lets the list control handle the right click itself before the menu opens.
        Default();
    }
    // Hatch items offer no menu.
    if (hit && IsHatchSelection()) return;
    ResourceScope resources;
    CMenu menu;
    if (!menu.LoadMenu(hit ? IDR_BLOCK_MENU : IDR_LIST_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    // The insertion settings are written for the selected blocks, so the command is dropped when
    // there are none.
    if (!hit && list.GetSelectedCount() == 0) popup->RemoveMenu(ID_SET_INSERT_MODE, MF_BYCOMMAND);
    m_itemHit = 0;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The menu wants screen coordinates, while the click came in client coordinates. With this
    // view as owner, the commands and WM_INITMENUPOPUP arrive here.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

void CMyListView::OnMouseMove(UINT, CPoint)
{
    // A tracking request ends with the leave message, so it is made once per visit and not at each
    // move. If the request fails the flag stays 0 and the next move tries again.
    if (!m_tracking) {
        TRACKMOUSEEVENT event = {sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_HOVER, m_hWnd, 1};
        m_tracking = TrackMouseEvent(&event) ? 1 : 0;
    }
    Default();
}

void CMyListView::OnMouseLeave()
{
    m_tracking = 0;
    // Gives the keyboard back to the drawing once the mouse is out of the list.
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}

void CMyListView::SelectAllItems()
{
    CListCtrl& list = GetListCtrl();
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}

void CMyListView::OnSelectAll() { SelectAllItems(); }

// The old type bits are cleared before the new mode is added; the modes share these bits and would
// otherwise mix.
void CMyListView::OnViewMode(UINT id) { ModifyStyle(LVS_TYPEMASK, ModeOf(id)); }

// Ids of both menus pass through ModeOf, so either menu ticks the mode in force.
void CMyListView::OnUpdateViewMode(CCmdUI* ui) { ui->SetCheck((GetStyle() & LVS_TYPEMASK) == ModeOf(ui->m_nID)); }

// The framework updates menu items by itself only for frame windows; a pop-up owned by this view
// has to be updated here.
LRESULT CMyListView::OnInitMenuPopup(WPARAM menuHandle, LPARAM)
{
    UpdateMenuItems(CMenu::FromHandle(reinterpret_cast<HMENU>(menuHandle)));
    return 0;
}

void CMyListView::UpdateMenuItems(CMenu* menu)
{
    if (!menu) return;
    // A sub-menu's items are brought up to date with their menu, as when it pops up.
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        if (CMenu* sub = menu->GetSubMenu(i)) {
            UpdateMenuItems(sub);
            continue;
        }
        CMenuItemCmdUI ui;
        ui.m_pMenu = menu;
        ui.m_nID = menu->GetMenuItemID(i);
        ui.m_nIndex = static_cast<UINT>(i);
        // Id 0 is a separator and -1 an item that opens a sub-menu; neither has a handler. FALSE
        // leaves items without an update handler enabled.
        if (ui.m_nID != 0 && ui.m_nID != static_cast<UINT>(-1)) ui.DoUpdate(this, FALSE);
    }
}

}  // namespace drawinglib
