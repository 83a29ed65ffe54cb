/*
 * Runs the library chooser as a dialog whose tool bar acts on a hosted frame window with the tree,
 * list, preview and description. OnCreate makes the frame; OnInitDialog then loads the tool bar,
 * fills the tree and selects the preset path. Selecting a drawing runs ShowTreeItem, which
 * rebuilds the list, m_pictures and m_comments under shared indexes. A click uses that index for
 * preview and comment; a double-click stores the block name, sets m_chosen and closes. m_caption,
 * m_rootFolder and m_preselect must be set before the dialog opens, since OnInitDialog reads them.
 */
#include "symbolchooser/ui/DockDialog.h"

#include "base/util/HostWrappers.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/DialogIds.h"
#include "symbolchooser/bars/DockDialogParts.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/library/PreviewDib.h"
#include "symbolchooser/ui/ChooserFrames.h"
#include "sys/AfxColl.h"
#include "win/AfxMenu.h"
#include "win/Resources.h"

namespace symbolchooser {

namespace {

win::DialogTemplate ChooserTemplate()
{
    // Where the frame window starts.
    return win::MakeDialog(IDD_DOCKDIALOG, L"", 298, 218,
                           {win::Control(IDC_FRAME_PLACEHOLDER, L"Static", L"", SS_BLACKFRAME, 0, 0, 63, 52)},
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | DS_MODALFRAME);
}

win::ToolBarTemplate ChooserToolBar()
{
    win::ToolBarTemplate bar;
    // 0 is MFC's ID_SEPARATOR and puts a gap between groups of buttons.
    bar.ids = {ID_FIRST_BUTTON,   ID_SECOND_BUTTON,      0, ID_TOGGLE_TREE,
               ID_TOGGLE_PREVIEW, ID_TOGGLE_DESCRIPTION, 0, IDC_VIEW_MENU};
    return bar;
}

win::MenuTemplate ViewMenu()
{
    win::MenuTemplate menu;
    // The items sit in one popup below the menu's top level, which is why OnToolBarDropDown tracks
    // GetSubMenu(0). Their ids follow the order of kStyles in OnViewStyle.
    menu.items = {{0,
                   L"工具条下拉",
                   0,
                   {{32776, L"大图表(&G)"}, {32777, L"小图表(&M)"}, {32778, L"列  表(&L)"}, {32779, L"详细资料(&D)"}}}};
    return menu;
}

}  // namespace

void CDockDialog::RegisterTemplate(HINSTANCE module)
{
    win::RegisterDialog(module, ChooserTemplate());
    win::RegisterMenu(module, IDR_VIEW_MENU, ViewMenu());
    win::RegisterToolBar(module, IDR_CHOOSER_TOOLBAR, ChooserToolBar());
}

namespace {

// Menu items take the state the update handlers give.
class CMenuItemCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // The item is found by command id, so m_nID must be set before DoUpdate runs.
        m_pMenu->EnableMenuItem(m_nID, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    }
};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgToolBar, CToolBar)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

void CDlgToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler)
{
    // The parent dialog is the command target, so its update handlers answer for the buttons. The
    // frame argument is ignored, which lets callers pass null.
    if (IsWindowVisible() && GetParent()) UpdateButtons(GetParent(), disableIfNoHandler);
}

LRESULT CDlgToolBar::OnIdleUpdateCmdUI(WPARAM disableIfNoHandler, LPARAM)
{
    OnUpdateCmdUI(nullptr, static_cast<BOOL>(disableIfNoHandler));
    return 0;
}

CDockDialog::CDockDialog(CWnd* parent) : CAcUiDialog(IDD_DOCKDIALOG, parent) {}

// PostNcDestroy clears the pointer after its own delete, so this one has an effect only if the
// pointer is still set.
CDockDialog::~CDockDialog() { delete m_pFrame; }

BEGIN_MESSAGE_MAP(CDockDialog, CAcUiDialog)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
ON_NOTIFY(TBN_DROPDOWN, AFX_IDW_TOOLBAR, OnToolBarDropDown)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_COMMAND(ID_TOGGLE_TREE, OnToggleTree)
ON_COMMAND(ID_TOGGLE_PREVIEW, OnTogglePreview)
ON_COMMAND(ID_TOGGLE_DESCRIPTION, OnToggleDescription)
ON_COMMAND_RANGE(IDM_VIEW_ICONS, IDM_VIEW_DETAILS, OnViewStyle)
ON_UPDATE_COMMAND_UI(ID_FIRST_BUTTON, OnUpdateFirstButton)
ON_UPDATE_COMMAND_UI(ID_SECOND_BUTTON, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_TREE, OnUpdateEnabled)
ON_UPDATE_COMMAND_UI(IDC_VIEW_MENU, OnUpdateEnabled)
ON_UPDATE_COMMAND_UI_RANGE(IDM_VIEW_ICONS, IDM_VIEW_DETAILS, OnUpdateEnabled)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_PREVIEW, OnUpdatePreviewShown)
ON_UPDATE_COMMAND_UI(ID_TOGGLE_DESCRIPTION, OnUpdateDescriptionShown)
END_MESSAGE_MAP()

int CDockDialog::OnCreate(LPCREATESTRUCT cs)
{
    if (CAcUiDialog::OnCreate(cs) == -1) return -1;
    // The frame has to exist before OnInitDialog, which fills its tree and list. If its window
    // cannot be created, the dialog still opens and the getters return null.
    m_pFrame = new CMainFrame;
    if (!CreateHostedFrame(*this, *m_pFrame)) {
        delete m_pFrame;
        m_pFrame = nullptr;
    }
    return 0;
}

BOOL CDockDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    {
        // The tool bar is loaded while this scope object lives; the inner braces end it before the
        // library is read.
        ResourceScope resources;
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT,
                                WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS |
                                    CBRS_FLYBY,
                                CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
            !m_toolBar.LoadToolBar(IDR_CHOOSER_TOOLBAR))
            return -1;
        m_toolBar.ShowWindow(SW_SHOW);
        m_toolBar.GetToolBarCtrl().SetExtendedStyle(TBSTYLE_EX_DRAWDDARROWS);
        // The index can be looked up only after LoadToolBar has made the buttons. The drop-down
        // style makes this button send TBN_DROPDOWN, which OnToolBarDropDown answers.
        const int menuButton = m_toolBar.CommandToIndex(IDC_VIEW_MENU);
        m_toolBar.SetButtonStyle(menuButton, m_toolBar.GetButtonStyle(menuButton) | TBSTYLE_DROPDOWN);
    }
    MakeRoomForToolBar(*this, m_toolBar);
    PlaceFrame();
    if (CListCtrl* list = GetList()) {
        CRect client;
        list->GetClientRect(&client);
        // Report view shows its items in columns, so it needs at least this one. A client width of
        // 400 gives a column of 200.
        list->InsertColumn(0, _T(""), LVCFMT_LEFT, client.Width() / 2);
    }
    // The order matters: selecting a path runs ShowTreeItem, which builds the drawing's path from
    // m_installRoot and needs the tree already filled.
    m_installRoot = GetInstallRoot();
    FillLibraryTree();
    SelectLibraryPath(m_preselect);
    if (CListCtrl* list = GetList()) list->ModifyStyle(0, LVS_AUTOARRANGE);
    // The dialog opens with the description hidden.
    OnToggleDescription();
    // Sets the buttons' first states at once instead of waiting for the next message.
    m_toolBar.OnUpdateCmdUI(nullptr, TRUE);
    return TRUE;
}

BOOL CDockDialog::PreTranslateMessage(MSG* msg)
{
    // A modal dialog has no frame window to refresh the bar when idle, so each message passing
    // through here does it. The handle test covers messages that come before the bar exists.
    if (m_toolBar.GetSafeHwnd()) m_toolBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDockDialog::OnSize(UINT type, int cx, int cy)
{
    CAcUiDialog::OnSize(type, cx, cy);
    PlaceFrame();
}

void CDockDialog::PlaceFrame()
{
    // The frame reaches the dialog's window edges.
    CRect dialog;
    // Taken in client coordinates, the window's edges lie partly below zero: a window at
    // (100,100)-(500,400) with its client origin at (108,130) gives (-8,-30)-(392,270).
    GetWindowRect(&dialog);
    ScreenToClient(&dialog);
    PlaceFrameOnPlaceholder(*this, IDC_FRAME_PLACEHOLDER, m_pFrame, m_pFrame ? m_pFrame->GetChildFrame() : nullptr,
                            dialog, TRUE);
}

void CDockDialog::OnDestroy()
{
    CAcUiDialog::OnDestroy();
    // Only the window goes here; PostNcDestroy deletes the object later.
    if (m_pFrame) m_pFrame->DestroyWindow();
}

void CDockDialog::PostNcDestroy()
{
    CAcUiDialog::PostNcDestroy();
    // The frame's object goes once every window below it has gone, so that each control is let go by its
    // own object.
    delete m_pFrame;
    m_pFrame = nullptr;
}

BOOL CDockDialog::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    CString text;
    {
        ResourceScope resources;
        // The command id doubles as the id of the tip's string. An id of 0 has none, and the text
        // stays empty.
        if (header->idFrom) text.LoadString(static_cast<UINT>(header->idFrom));
    }
    return AnswerToolTip(header, text, false, result);
}

void CDockDialog::OnToolBarDropDown(NMHDR* header, LRESULT* result)
{
    *result = 0;
    // Drop-downs of other buttons are ignored.
    if (reinterpret_cast<NMTOOLBARW*>(header)->iItem != IDC_VIEW_MENU) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_MENU)) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    // With the dialog as owner, WM_INITMENUPOPUP and the chosen command both arrive here, so
    // OnInitMenuPopup can set the item states before the popup shows.
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, this);
    menu.DestroyMenu();
}

LRESULT CDockDialog::OnInitMenuPopup(WPARAM menuHandle, LPARAM)
{
    CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(menuHandle));
    if (!menu) return 0;
    for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i) {
        CMenuItemCmdUI ui;
        ui.m_pMenu = menu;
        ui.m_nID = menu->GetMenuItemID(i);
        ui.m_nIndex = static_cast<UINT>(i);
        // Separators report id 0 and submenus report -1; neither has an update handler. DoUpdate
        // sends the rest through this dialog's message map, and TRUE greys items that no handler
        // answers.
        if (ui.m_nID != 0 && ui.m_nID != static_cast<UINT>(-1)) ui.DoUpdate(this, TRUE);
    }
    return 0;
}

CCoolTreeCtrl* CDockDialog::GetTree() const { return m_pFrame ? &m_pFrame->m_treeBar.m_tree : nullptr; }

// Null if any link is absent: the frame, its child frame or the list view.
CListCtrl* CDockDialog::GetList() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    CMyListView* view = child ? child->GetListView() : nullptr;
    return view ? &view->GetListCtrl() : nullptr;
}

CGsPreviewCtrl* CDockDialog::GetPreview() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    return child ? &child->m_previewBar.m_preview : nullptr;
}

CWnd* CDockDialog::GetDescription() const
{
    CChildFrame* child = m_pFrame ? m_pFrame->GetChildFrame() : nullptr;
    return child ? &child->m_descriptionBar.m_description : nullptr;
}

void CDockDialog::FillLibraryTree()
{
    // The list is required as well, because selecting a drawing in the tree fills it.
    if (!GetList() || !GetTree()) return;
    AddNode(ScanLibraryTree(m_rootFolder, m_caption), TVI_ROOT);
}

void CDockDialog::AddNode(const LibraryNode& node, HTREEITEM parent)
{
    CCoolTreeCtrl& tree = *GetTree();
    // Drawings use images 3 and 4, folders 0 and 1, the second of each pair being for the selected
    // state. Each item is inserted before its children, which need its handle as parent.
    HTREEITEM item = node.drawing ? tree.InsertItem(node.text, 3, 4, parent) : tree.InsertItem(node.text, 0, 1, parent);
    for (const LibraryNode& child : node.children) AddNode(child, item);
}

void CDockDialog::SelectLibraryPath(const CString& path)
{
    CCoolTreeCtrl* tree = GetTree();
    if (!tree) return;
    // The walk starts at the root item and looks for each part among the current item's children.
    // Each match is selected, so the handlers run at every level; a missing part ends the walk at
    // the deepest match.
    HTREEITEM item = tree->GetRootItem();
    for (const CString& part : PreselectParts(m_installRoot, m_caption, path)) {
        HTREEITEM child = tree->GetChildItem(item);
        while (child && tree->GetItemText(child) != part) child = tree->GetNextSiblingItem(child);
        if (!child) break;
        tree->SelectItem(child);
        item = child;
    }
    tree->Invalidate();
}

void CDockDialog::ShowTreeItem(HTREEITEM item)
{
    CCoolTreeCtrl& tree = *GetTree();
    // The preview is emptied for folders too, although the list below keeps its blocks.
    if (CGsPreviewCtrl* preview = GetPreview(); preview && preview->m_view) {
        preview->m_device->setBackgroundColor(0);
        preview->m_view->eraseAll();
        preview->m_view->invalidate();
        preview->m_view->update();
    }
    tree.Invalidate();
    HTREEITEM parent = tree.GetParentItem(item);
    // A folder keeps the blocks of the drawing shown last; the top item alone does nothing.
    if (tree.ItemHasChildren(item) || !parent) return;
    std::vector<CString> texts;
    // Inserting at the front while climbing gives the texts from the root down: an item C under B
    // under the root A yields A, B, C.
    for (HTREEITEM at = item; at; at = tree.GetParentItem(at)) texts.insert(texts.begin(), tree.GetItemText(at));
    m_drawingPath = DrawingPathOf(m_installRoot, texts);
    CListCtrl* list = GetList();
    // ListDrawingBlocks only adds items, so the old ones must go first.
    list->DeleteAllItems();
    ListDrawingBlocks(m_drawingPath);
    list->Invalidate();
}

bool CDockDialog::IsColorFillItem() const
{
    CCoolTreeCtrl* tree = GetTree();
    // The texts were stored by OnSelChanging before it called ShowTreeItem, so the answer already
    // fits the new item while the tree's selection is still the old one.
    return tree && IsColorFillDrawing(tree->m_parentText, tree->m_itemText);
}

void CDockDialog::ListDrawingBlocks(const CString& drawingPath)
{
    CListCtrl* list = GetList();
    if (!list) return;
    // The old image list must be deleted before either branch creates one of a different colour
    // depth in the same object.
    m_pictures.DeleteImageList();
    m_comments.clear();
    CStringArray names;
    if (IsColorFillItem()) {
        // The true-colour fills are pictures on disk beside the colour list.
        const CString folder = m_installRoot + _T("Sys\\Customer\\图库中心\\填充库");
        GetFileNameByDir(folder, _T(".bmp"), names);
        m_pictures.Create(32, 32, ILC_COLOR8 | ILC_MASK, static_cast<int>(names.GetSize()), 0);
        for (int i = 0; i < names.GetSize(); ++i) {
            HBITMAP bitmap = static_cast<HBITMAP>(
                LoadImage(nullptr, folder + _T("\\") + names[i] + _T(".bmp"), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
            CBitmap picture;
            // The CBitmap now owns the handle and deletes it at the end of each pass; Add copies
            // the pixels into the image list.
            picture.Attach(bitmap);
            m_pictures.Add(&picture, kPreviewTransparent);
            m_comments.push_back(CString());
        }
    } else {
        std::vector<LibraryBlock> blocks = ReadLibraryBlocks(drawingPath);
        m_pictures.Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(blocks.size()), 0);
        for (const LibraryBlock& block : blocks) {
            // A block without an icon, or whose picture cannot be added, is left out of names and
            // comments alike. Item i, picture i and comment i therefore belong together, as the
            // InsertItem loop and ShowListItem expect.
            if (!block.icon.isEmpty() && AddPreviewPicture(m_pictures, block.icon, false) >= 0) {
                names.Add(block.name);
                m_comments.push_back(block.comment);
            }
        }
    }
    list->SetImageList(&m_pictures, LVSIL_NORMAL);
    list->SetImageList(&m_pictures, LVSIL_SMALL);
    for (int i = 0; i < names.GetSize(); ++i) list->InsertItem(i, names[i], i);
}

void CDockDialog::ShowListItem(int item)
{
    CGsPreviewCtrl* preview = GetPreview();
    // Colour fills are picture files, not blocks of a drawing, so they get no preview.
    if (!preview || IsColorFillItem() || item >= static_cast<int>(m_comments.size())) return;
    preview->ShowLibraryBlock(m_drawingPath, GetList()->GetItemText(item, 0));
    GetDescription()->SetWindowText(m_comments[item].IsEmpty() ? CString(_T("未找到图块说明")) : m_comments[item]);
}

void CDockDialog::ChooseListItem(int item)
{
    // Copied while the list still exists, so the caller can read the name after the dialog has
    // closed.
    m_blockName = GetList()->GetItemText(item, 0);
    m_chosen = 1;
    // The dialog ends as cancelled; the chosen flag carries the result.
    PostMessage(WM_CLOSE);
}

void CDockDialog::OnToggleTree()
{
    if (m_pFrame) m_pFrame->ToggleTreeBar();
}

void CDockDialog::OnTogglePreview()
{
    if (m_pFrame) m_pFrame->TogglePreviewBar();
}

void CDockDialog::OnToggleDescription()
{
    if (m_pFrame) m_pFrame->ToggleDescriptionBar();
}

void CDockDialog::OnViewStyle(UINT id)
{
    static const DWORD kStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    // The id's distance from the first one is the index: 32778 - 32776 = 2 selects LVS_LIST. The
    // whole type mask is cleared first so that two view types never combine.
    if (CListCtrl* list = GetList()) list->ModifyStyle(LVS_TYPEMASK, kStyles[id - IDM_VIEW_ICONS]);
}

// Grey unless the dialog's user sets m_firstButtonState, which starts at 0.
void CDockDialog::OnUpdateFirstButton(CCmdUI* ui) { ui->Enable(m_firstButtonState); }
void CDockDialog::OnUpdateDisabled(CCmdUI* ui) { ui->Enable(FALSE); }
void CDockDialog::OnUpdateEnabled(CCmdUI* ui) { ui->Enable(TRUE); }

void CDockDialog::OnUpdatePreviewShown(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_pFrame && m_pFrame->IsPreviewBarShown());
}

void CDockDialog::OnUpdateDescriptionShown(CCmdUI* ui)
{
    ui->Enable(TRUE);
    ui->SetCheck(m_pFrame && m_pFrame->IsDescriptionBarShown());
}

}  // namespace symbolchooser
