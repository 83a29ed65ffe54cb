// The folder tree's context menu and its commands: open and rescan a folder, create and delete folders
// and library drawings below the user library.
#include "db/AcDbDatabase.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/core/LibraryFolders.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DialogIds.h"
#include "drawinglib/ui/DockPane.h"
#include "drawinglib/ui/DocumentLock.h"
#include "drawinglib/ui/NewDirDlg.h"
#include "ed/AcApDocManager.h"
#include "sys/Shell.h"
#include "win/AfxMenu.h"
#include "win/Resources.h"

namespace drawinglib {

namespace {

// Holds the full set of commands under one top entry, because OnContextMenu shows submenu 0 and
// strips from it what does not fit the clicked item.
win::MenuTemplate TreeMenu()
{
    win::MenuTemplate menu;
    menu.items = {{0,
                   L"目录",
                   0,
                   {{ID_OPEN_FOLDER, L"打开目录(&O)"},
                    {ID_RESCAN_FOLDER, L"刷新目录(U)"},
                    {ID_NEW_FOLDER, L"新建子目录(&N)"},
                    {ID_DELETE_FOLDER, L"删除本目录(&E)"},
                    {ID_NEW_DRAWING, L"新建DWG(&F)"},
                    {ID_DELETE_DRAWING, L"删除DWG(&E)"}}}};
    return menu;
}

}  // namespace

void CDockPane::RegisterTemplate(HINSTANCE module) { win::RegisterMenu(module, IDR_TREE_MENU, TreeMenu()); }

BEGIN_MESSAGE_MAP(CDockPane, CAdUiDockControlBar)
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_OPEN_FOLDER, OnOpenFolder)
ON_COMMAND(ID_RESCAN_FOLDER, OnRescanFolder)
ON_COMMAND(ID_NEW_FOLDER, OnNewFolder)
ON_COMMAND(ID_DELETE_FOLDER, OnDeleteFolder)
ON_COMMAND(ID_NEW_DRAWING, OnNewDrawing)
ON_COMMAND(ID_DELETE_DRAWING, OnDeleteDrawing)
END_MESSAGE_MAP()

namespace {

const ACHAR* const kUserLibrary = _T("用户图库");

// Goes by command id rather than position, so the order of the ids does not matter and an id that
// an earlier call took out is simply not found.
void Remove(CMenu* menu, std::initializer_list<UINT> ids)
{
    for (UINT id : ids) menu->RemoveMenu(id, MF_BYCOMMAND);
}

}  // namespace

// Works out what was clicked, trims the menu to it, and leaves m_menuPath and m_menuItem behind
// for the command handlers. Both are members because the chosen command arrives as a message of
// its own, after the menu has closed.
void CDockPane::OnContextMenu(CWnd*, CPoint point)
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
    CCoolTreeCtrl* tree = m_dockDialog.GetTree();
    if (!tree || !tree->GetSafeHwnd()) return;
    // A converted copy, as TrackPopupMenu below still needs the point in screen coordinates.
    CPoint local = point;
    tree->ScreenToClient(&local);
    CRect client;
    tree->GetClientRect(&client);
    UINT flags = 0;
    // A request from another part of the pane (the list's own menu) is not the tree's.
    HTREEITEM item = client.PtInRect(local) ? tree->HitTest(local, &flags) : nullptr;
    if (!item || !tree->IsWindowVisible()) return;
    const CString text = tree->GetItemText(item);
    // -1 matches neither pair of images, should the item's images not be read.
    int image = -1, selectedImage = -1;
    tree->GetItemImage(item, image, selectedImage);

    ResourceScope resources;
    CMenu menu;
    if (!menu.LoadMenu(IDR_TREE_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    // The image pair is what tells a folder from a drawing, so items inserted by the handlers
    // below must carry the right pair.
    if (image == kFolderImage && selectedImage == kFolderSelectedImage) {
        if (!tree->GetParentItem(item) || text == _T("新用户图"))
            Remove(popup, {ID_DELETE_FOLDER, ID_DELETE_DRAWING});
        else
            Remove(popup, {ID_DELETE_DRAWING});
    } else if (image == kDrawingImage && selectedImage == kDrawingSelectedImage) {
        Remove(popup, {ID_OPEN_FOLDER, ID_RESCAN_FOLDER, ID_NEW_FOLDER, ID_DELETE_FOLDER, ID_NEW_DRAWING});
        if (text == _T("用户图例")) Remove(popup, {ID_DELETE_DRAWING});
    }
    // The path from the user library (or the top item) down to the item.
    CString relative, topText;
    for (HTREEITEM at = item; at; at = tree->GetParentItem(at)) {
        topText = tree->GetItemText(at);
        relative = topText + _T("\\") + relative;
        if (topText == kUserLibrary) break;
    }
    m_menuPath = m_libraryRoot + relative;
    // The block library can only be opened and rescanned.
    if (topText != kUserLibrary) Remove(popup, {ID_NEW_FOLDER, ID_DELETE_FOLDER, ID_NEW_DRAWING, ID_DELETE_DRAWING});
    // Selection and m_menuItem must name the same item: OnRescanFolder and OnNewFolder read the
    // selection, while the inserts and deletes use m_menuItem.
    tree->SelectItem(item);
    m_menuItem = item;
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}

// Direct children only, folders and drawings alike.
std::vector<CString> CDockPane::ChildTexts(HTREEITEM item) const
{
    std::vector<CString> texts;
    CCoolTreeCtrl* tree = m_dockDialog.GetTree();
    for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
        texts.push_back(tree->GetItemText(child));
    return texts;
}

void CDockPane::ReleasePreview() {}

void CDockPane::OnOpenFolder() { ShellExecute(nullptr, _T("open"), m_menuPath, nullptr, nullptr, SW_SHOWNORMAL); }

// Refills the selected item from the folder at m_menuPath. The old children go first, so that
// entries of the last scan do not stay beside the new ones.
void CDockPane::OnRescanFolder()
{
    CCoolTreeCtrl* tree = m_dockDialog.GetTree();
    HTREEITEM selected = tree->GetSelectedItem();
    if (!selected) return;
    while (HTREEITEM child = tree->GetChildItem(selected)) tree->DeleteItem(child);
    CString folder = m_menuPath;
    folder.TrimRight(_T('\\'));
    ScanLibraryFolder(*tree, selected, folder);
}

void CDockPane::OnNewFolder()
{
    ResourceScope resources;
    CCoolTreeCtrl* tree = m_dockDialog.GetTree();
    CNewDirDlg dialog;
    dialog.m_namesInUse = ChildTexts(tree->GetSelectedItem());
    if (dialog.DoModal() != IDOK) return;
    const CString path = m_menuPath + dialog.m_name + _T("\\");
    // The item stands for a folder on disk: it is added only when the folder is there.
    if (!IsInsideUserLibrary(path) || !CreateLibraryFolder(path)) return;
    tree->InsertItem(dialog.m_name, kFolderImage, kFolderSelectedImage, m_menuItem);
}

// The disk comes first: the item leaves the tree only after DeleteFolderTree succeeds, so a failed
// deletion keeps it in view. m_menuItem is cleared because its handle is dead once DeleteItem
// returns.
void CDockPane::OnDeleteFolder()
{
    if (AfxMessageBox(_T("确认删除(Y/N)?"), MB_OKCANCEL) != IDOK) return;
    ReleasePreview();
    if (!DeleteFolderTree(m_menuPath)) {
        AfxMessageBox(_T("删除失败"));
        return;
    }
    m_dockDialog.GetTree()->DeleteItem(m_menuItem);
    m_menuItem = nullptr;
}

void CDockPane::OnNewDrawing()
{
    ResourceScope resources;
    CNewDirDlg dialog;
    dialog.m_mode = 1;
    if (dialog.DoModal() != IDOK) return;
    // An existing drawing is never replaced, whatever the case of its name.
    if (NameInUse(ChildTexts(m_menuItem), CString(), dialog.m_name) ||
        NameInUse({}, m_menuPath, dialog.m_name + _T(".dwg"))) {
        // Reached by either test: for "door" the tree is asked for "door", since its items carry
        // no extension, and the folder for "door.dwg".
        AfxMessageBox(_T("该文件已存在"));
        return;
    }
    const CString path = m_menuPath + dialog.m_name + _T(".dwg");
    if (!IsInsideUserLibrary(path)) return;
    bool saved = false;
    {
        // The inner block ends the database and then the lock before the tree is touched; only the
        // result of the save outlives it.
        DocumentLock lock;
        AcDbDatabase drawing(true, true);
        saved = drawing.saveAs(path) == Acad::eOk;
    }
    if (saved) m_dockDialog.GetTree()->InsertItem(dialog.m_name, kDrawingImage, kDrawingSelectedImage, m_menuItem);
}

void CDockPane::OnDeleteDrawing()
{
    // The path ends in a backslash here too: "A\door\" is trimmed to "A\door" and becomes
    // "A\door.dwg".
    CString file = m_menuPath;
    file.TrimRight(_T('\\'));
    file += _T(".dwg");
    if (AfxMessageBox(_T("确认删除(Y/N)?"), MB_OKCANCEL) != IDOK) return;
    ReleasePreview();
    if (!DeleteLibraryFile(file)) {
        AfxMessageBox(_T("删除失败"));
        return;
    }
    m_dockDialog.GetTree()->DeleteItem(m_menuItem);
    m_menuItem = nullptr;
}

}  // namespace drawinglib
