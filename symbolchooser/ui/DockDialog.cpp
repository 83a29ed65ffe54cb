#include "DockDialog.h"

#include "base/util/HostWrappers.h"
#include "symbolchooser/core/SymbolchooserModule.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/library/PreviewDib.h"
#include "symbolchooser/ui/DialogIds.h"
#include "sys/AfxColl.h"
#include "win/AfxMenu.h"

namespace symbolchooser {

CDockDialog::CDockDialog(CWnd* parent) : CAcUiDialog(IDD_DOCKDIALOG, parent) {}

BEGIN_MESSAGE_MAP(CDockDialog, CAcUiDialog)
ON_NOTIFY(TVN_SELCHANGINGW, IDC_LIBRARY_TREE, OnTreeSelChanging)
ON_NOTIFY(NM_CLICK, IDC_LIBRARY_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_LIBRARY_LIST, OnListDblclk)
ON_COMMAND_RANGE(IDM_VIEW_ICONS, IDM_VIEW_DETAILS, OnViewStyle)
ON_BN_CLICKED(IDC_VIEW_MENU, OnViewMenu)
END_MESSAGE_MAP()

BOOL CDockDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_LIBRARY_TREE, this);
    m_list.SubclassDlgItem(IDC_LIBRARY_LIST, this);
    m_preview.SubclassDlgItem(IDC_LIBRARY_PREVIEW, this);
    m_preview.InitGraphics(ModuleInstance(), 1);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, _T(""), LVCFMT_LEFT, client.Width() / 2);
    m_installRoot = GetInstallRoot();
    FillLibraryTree();
    SelectLibraryPath(m_preselect);
    m_list.ModifyStyle(0, LVS_AUTOARRANGE);
    return TRUE;
}

void CDockDialog::FillLibraryTree()
{
    if (!m_list.GetSafeHwnd()) return;
    AddNode(ScanLibraryTree(m_rootFolder, m_caption), TVI_ROOT);
}

void CDockDialog::AddNode(const LibraryNode& node, HTREEITEM parent)
{
    HTREEITEM item =
        node.drawing ? m_tree.InsertItem(node.text, 3, 4, parent) : m_tree.InsertItem(node.text, 0, 1, parent);
    for (const LibraryNode& child : node.children) AddNode(child, item);
}

void CDockDialog::SelectLibraryPath(const CString& path)
{
    HTREEITEM item = m_tree.GetRootItem();
    for (const CString& part : PreselectParts(m_installRoot, m_caption, path)) {
        HTREEITEM child = m_tree.GetChildItem(item);
        while (child && m_tree.GetItemText(child) != part) child = m_tree.GetNextSiblingItem(child);
        if (!child) break;
        m_tree.SelectItem(child);
        item = child;
    }
    m_tree.Invalidate();
}

void CDockDialog::OnTreeSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem;
    HTREEITEM parent = m_tree.GetParentItem(item);
    m_parentText = parent ? m_tree.GetItemText(parent) : CString();
    m_itemText = m_tree.GetItemText(item);
    // A folder keeps the blocks of the drawing shown last; the top item alone does nothing.
    if (m_tree.ItemHasChildren(item) || !parent) return;
    std::vector<CString> texts;
    for (HTREEITEM at = item; at; at = m_tree.GetParentItem(at)) texts.insert(texts.begin(), m_tree.GetItemText(at));
    m_drawingPath = DrawingPathOf(m_installRoot, texts);
    m_list.DeleteAllItems();
    ListDrawingBlocks(m_drawingPath);
    m_list.Invalidate();
}

bool CDockDialog::IsColorFillItem() const { return IsColorFillDrawing(m_parentText, m_itemText); }

void CDockDialog::ListDrawingBlocks(const CString& drawingPath)
{
    if (!m_list.GetSafeHwnd()) return;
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
            picture.Attach(bitmap);
            m_pictures.Add(&picture, kPreviewTransparent);
            m_comments.push_back(CString());
        }
    } else {
        std::vector<LibraryBlock> blocks = ReadLibraryBlocks(drawingPath);
        m_pictures.Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(blocks.size()), 0);
        for (const LibraryBlock& block : blocks) {
            if (!block.icon.isEmpty() && AddPreviewPicture(m_pictures, block.icon, false) >= 0) {
                names.Add(block.name);
                m_comments.push_back(block.comment);
            }
        }
    }
    m_list.SetImageList(&m_pictures, LVSIL_NORMAL);
    m_list.SetImageList(&m_pictures, LVSIL_SMALL);
    for (int i = 0; i < names.GetSize(); ++i) m_list.InsertItem(i, names[i], i);
}

void CDockDialog::OnListClick(NMHDR* header, LRESULT* result)
{
    *result = 0;
    int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (item < 0 || IsColorFillItem() || item >= static_cast<int>(m_comments.size())) return;
    m_preview.ShowLibraryBlock(m_drawingPath, m_list.GetItemText(item, 0));
    SetDlgItemText(IDC_LIBRARY_DESCRIPTION,
                   m_comments[item].IsEmpty() ? CString(_T("未找到图块说明")) : m_comments[item]);
}

void CDockDialog::OnListDblclk(NMHDR* header, LRESULT* result)
{
    *result = 0;
    int item = reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
    if (item < 0) return;
    m_blockName = m_list.GetItemText(item, 0);
    m_chosen = 1;
    // The dialog ends as cancelled; the chosen flag carries the result.
    PostMessage(WM_CLOSE);
}

void CDockDialog::OnViewStyle(UINT id)
{
    static const DWORD kStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
    m_list.ModifyStyle(LVS_TYPEMASK, kStyles[id - IDM_VIEW_ICONS]);
}

void CDockDialog::OnViewMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_MENU)) return;
    CRect button;
    GetDlgItem(IDC_VIEW_MENU)->GetWindowRect(&button);
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN, button.left, button.bottom, this);
    menu.DestroyMenu();
}

}  // namespace symbolchooser
