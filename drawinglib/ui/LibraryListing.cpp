#include "LibraryListing.h"

#include <memory>

#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/MyListView.h"
#include "ed/AcApDocManager.h"
#include "symbolchooser/library/LibraryBlocks.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/library/PreviewDib.h"

namespace drawinglib {

bool FindOpenDocument(const CString& path, AcApDocument*& document)
{
    CString wanted = path;
    wanted.MakeLower();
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

void ListDrawingBlocks(CDockDialog& dialog, const CString& drawingPath)
{
    CMyListView* view = dialog.GetListView();
    if (!view || !view->GetSafeHwnd()) return;
    CListCtrl& list = view->GetListCtrl();
    list.DeleteAllItems();
    dialog.m_listImages.DeleteImageList();
    std::vector<LibraryBlock> blocks;
    AcApDocument* open = nullptr;
    if (FindOpenDocument(drawingPath, open)) {
        AcApDocument* current = acDocManager->curDocument();
        bool locked = current && acDocManager->lockDocument(current, AcAp::kWrite) == Acad::eOk;
        blocks = ReadDatabaseBlocks(open->database());
        if (locked) acDocManager->unlockDocument(current);
    } else {
        blocks = ReadLibraryBlocks(drawingPath);
    }
    dialog.m_listImages.Create(32, 32, ILC_COLOR24 | ILC_MASK, static_cast<int>(blocks.size()), 0);
    std::vector<CString> names;
    for (const LibraryBlock& block : blocks) {
        if (!IsLibraryBlockName(block.name)) continue;
        // A damaged icon shows as a block without one, so that item i keeps image i.
        if (AddPreviewPicture(dialog.m_listImages, block.icon, true) < 0 &&
            AddPreviewPicture(dialog.m_listImages, {}, true) < 0)
            continue;
        names.push_back(block.name);
    }
    list.SetImageList(&dialog.m_listImages, LVSIL_NORMAL);
    list.SetImageList(&dialog.m_listImages, LVSIL_SMALL);
    for (size_t i = 0; i < names.size(); ++i) list.InsertItem(static_cast<int>(i), names[i], static_cast<int>(i));
}

}  // namespace drawinglib
