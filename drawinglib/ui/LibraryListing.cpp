/*
 * Turns a library drawing into icons in the pane's list view. ListDrawingBlocks looks for the
 * drawing among the open documents, reads its blocks from there or from the file, and passes them
 * to FillBlockList, which rebuilds the image list and the items together.
 */
#include "drawinglib/ui/LibraryListing.h"

#include <memory>

#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/DocumentLock.h"
#include "drawinglib/ui/MyListView.h"
#include "ed/AcApDocManager.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/library/PreviewDib.h"

namespace drawinglib {

// The document argument is left untouched when the result is false.
bool FindOpenDocument(const CString& path, AcApDocument*& document)
{
    CString wanted = path;
    wanted.MakeLower();
    // The caller owns the new iterator, so the unique_ptr frees it on both ways out.
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; !it->done(); it->step()) {
        CString name = it->document()->fileName();
        if (name.MakeLower() == wanted) {
            document = it->document();
            return true;
        }
    }
    return false;
}

void FillBlockList(CListCtrl& list, CImageList& images, const std::vector<LibraryBlock>& blocks)
{
    list.DeleteAllItems();
    images.DeleteImageList();
    images.Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(blocks.size()), 0);
    std::vector<CString> names;
    for (const LibraryBlock& block : blocks) {
        if (!IsLibraryBlockName(block.name)) continue;
        // A damaged icon shows as a block without one, so that item i keeps image i.
        if (AddPreviewPicture(images, block.icon, true) < 0 && AddPreviewPicture(images, {}, true) < 0) continue;
        // A name is kept only once its picture is in, so skipped blocks leave no gap: if the
        // second of three is skipped, the third becomes item 1 with image 1.
        names.push_back(block.name);
    }
    list.SetImageList(&images, LVSIL_NORMAL);
    list.SetImageList(&images, LVSIL_SMALL);
    for (size_t i = 0; i < names.size(); ++i) list.InsertItem(static_cast<int>(i), names[i], static_cast<int>(i));
}

void ListDrawingBlocks(CDockDialog& dialog, const CString& drawingPath)
{
    CMyListView* view = dialog.GetListView();
    if (!view || !view->GetSafeHwnd()) return;
    CListCtrl& list = view->GetListCtrl();
    std::vector<LibraryBlock> blocks;
    AcApDocument* open = nullptr;
    if (FindOpenDocument(drawingPath, open)) {
        DocumentLock lock;
        // An open drawing is read from memory, so blocks not yet saved to its file are listed too.
        blocks = ReadDatabaseBlocks(open->database());
    } else {
        blocks = ReadLibraryBlocks(drawingPath);
    }
    FillBlockList(list, dialog.m_listImages, blocks);
}

}  // namespace drawinglib
