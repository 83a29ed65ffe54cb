/*
 * Fills a tree with library folders and drawings and turns a selection into a file path for the
 * pane. FillLibraryTree builds the items from a disk scan; after that the path is recovered from
 * the item texts, so OnSelChanging and SelectLibraryPath translate between texts and paths in
 * opposite directions. Results go to the owning CDockDialog, which also holds the tree's images.
 */
#include "drawinglib/ui/CoolTreeCtrl.h"

#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/LibraryListing.h"
#include "drawinglib/ui/MyListView.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/library/LibraryScan.h"
#include "win/AdUiDockControlBar.h"

namespace drawinglib {

BEGIN_MESSAGE_MAP(CCoolTreeCtrl, CTreeCtrl)
ON_NOTIFY_REFLECT(TVN_SELCHANGINGW, OnSelChanging)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CCoolTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // TVS_SHOWSELALWAYS keeps the selection visible after OnMouseLeave has taken the focus away.
    cs.style |= TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    return CTreeCtrl::PreCreateWindow(cs);
}

// The tree lies several windows below the dialog, so the parents are searched; null if none is a
// CDockDialog.
CDockDialog* CCoolTreeCtrl::DockDialog() const
{
    for (CWnd* up = GetParent(); up; up = up->GetParent())
        if (auto* dialog = dynamic_cast<CDockDialog*>(up)) return dialog;
    return nullptr;
}

void CCoolTreeCtrl::OnSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    HTREEITEM item = reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem;
    m_selected = item;
    if (!acedGetAcadDwgView()) return;
    HTREEITEM parent = GetParentItem(item);
    m_parentText = parent ? GetItemText(parent) : CString();
    m_itemText = GetItemText(item);
    // A folder with content does nothing; a top-level item neither.
    if (ItemHasChildren(item) || !parent) return;
    CDockDialog* dialog = DockDialog();
    if (!dialog) return;
    CString relative;
    // Walking upwards prepends each text: 平开门 in 门 under 图块库 gives \图块库\门\平开门. As this starts with
    // a backslash, the last character of LibraryRoot() is cut off below.
    for (HTREEITEM at = item; at; at = GetParentItem(at)) relative = _T("\\") + GetItemText(at) + relative;
    CString path = LibraryRoot().Left(LibraryRoot().GetLength() - 1) + relative;
    path.TrimRight(_T('\\'));
    dialog->m_curSection = relative + _T(".dwg");
    dialog->m_curDrawing = path + _T(".dwg");
    if (CMyListView* list = dialog->GetListView()) {
        list->GetListCtrl().DeleteAllItems();
        ListDrawingBlocks(*dialog, dialog->m_curDrawing);
        list->GetListCtrl().Invalidate();
        list->GetListCtrl().UpdateWindow();
    }
}

void CCoolTreeCtrl::OnMouseMove(UINT, CPoint)
{
    // Windows drops the leave request once WM_MOUSELEAVE is sent, so OnMouseLeave clears the flag
    // and the next move asks again. A failed request leaves it 0 and is retried too.
    if (!m_tracking) {
        TRACKMOUSEEVENT event{};
        event.cbSize = sizeof event;
        event.dwFlags = TME_LEAVE | TME_HOVER;
        event.hwndTrack = m_hWnd;
        event.dwHoverTime = 1;
        m_tracking = TrackMouseEvent(&event) ? 1 : 0;
    }
    Default();
}

void CCoolTreeCtrl::OnMouseLeave()
{
    m_tracking = 0;
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
}

void CCoolTreeCtrl::OnRButtonDown(UINT, CPoint) {}

void FillLibraryTree(CDockDialog& dialog)
{
    CCoolTreeCtrl* tree = dialog.GetTree();
    if (!tree || !tree->GetSafeHwnd()) return;
    // Create needs an object that holds no list yet. The tree does not own its images, so they
    // live in the dialog and must outlast the tree.
    dialog.m_treeImages.DeleteImageList();
    if (dialog.m_treeBitmap.GetSafeHandle()) {
        dialog.m_treeImages.Create(16, 16, ILC_COLOR24 | ILC_MASK, 15, 0);
        dialog.m_treeImages.Add(&dialog.m_treeBitmap, RGB(255, 255, 255));
        tree->SetImageList(&dialog.m_treeImages, TVSIL_NORMAL);
    }
    tree->SetIndent(18);
    tree->SetItemHeight(18);
    HTREEITEM blocks = tree->InsertItem(_T("图块库"), kFolderImage, kFolderSelectedImage, TVI_ROOT);
    ScanLibraryFolder(*tree, blocks, BlockLibraryRoot());
    HTREEITEM user = tree->InsertItem(_T("用户图库"), kFolderImage, kFolderSelectedImage, TVI_ROOT);
    ScanLibraryFolder(*tree, user, UserLibraryRoot());
}

namespace {

void AddNodes(CTreeCtrl& tree, HTREEITEM item, const LibraryNode& node)
{
    for (const LibraryNode& child : node.children) {
        CString text = child.text;
        // Trim changes text in place, so drawings are inserted trimmed; for folders the test stops
        // before it and the text stays as scanned.
        if (child.drawing && text.Trim().IsEmpty()) continue;
        HTREEITEM added = child.drawing ? tree.InsertItem(text, kDrawingImage, kDrawingSelectedImage, item)
                                        : tree.InsertItem(text, kFolderImage, kFolderSelectedImage, item);
        AddNodes(tree, added, child);
    }
}

}  // namespace

void ScanLibraryFolder(CTreeCtrl& tree, HTREEITEM item, const CString& folder)
{
    AddNodes(tree, item, ScanLibraryTree(folder, CString()));
}

void SelectLibraryPath(CDockDialog& dialog, const CString& path)
{
    CCoolTreeCtrl* tree = dialog.GetTree();
    if (!tree || !tree->GetSafeHwnd()) return;
    const CString prefix = dialog.m_installRoot + _T("Sys\\Customer\\图库中心\\");
    if (path.Find(prefix) < 0) return;
    CString rest = path.Mid(prefix.GetLength());
    HTREEITEM top = tree->GetRootItem();
    if (top && rest.Find(tree->GetItemText(top)) < 0) top = tree->GetNextSiblingItem(top);
    if (!top || rest.Find(tree->GetItemText(top)) < 0) return;
    // The extra 1 skips the backslash: 图块库\门\平开门 becomes 门\平开门. The loop then takes 门 (start 0,
    // end 1) and 平开门 (start 2, end 5), and start = 6 ends it.
    rest = rest.Mid(tree->GetItemText(top).GetLength() + 1);
    rest.Trim();
    HTREEITEM item = top;
    int start = 0;
    while (!rest.IsEmpty() && start <= rest.GetLength()) {
        int end = rest.Find(_T('\\'), start);
        if (end < 0) end = rest.GetLength();
        const CString part = rest.Mid(start, end - start);
        start = end + 1;
        HTREEITEM child = tree->GetChildItem(item);
        while (child && tree->GetItemText(child) != part) child = tree->GetNextSiblingItem(child);
        if (!child) break;
        // Selecting raises TVN_SELCHANGING, so OnSelChanging runs on the way down and can list the
        // blocks once a drawing is reached.
        tree->SelectItem(child);
        item = child;
    }
}

}  // namespace drawinglib
