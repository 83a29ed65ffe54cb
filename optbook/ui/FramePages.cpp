/*
 * Holds the two frame pages and the displayed bar drawings at module level, so they can outlive
 * the dialog's windows. Previews pile up through KeepBarPreview until a release call empties the
 * list.
 */
#include "optbook/ui/FramePages.h"

#include <vector>

#include "base/ui/gspreview/GsPreviewCtrl.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "optbook/ui/BztkDlg.h"
#include "optbook/ui/TkfaDlg.h"

CBztkDlg* g_pBztkDlg = nullptr;
CTkfaDlg* g_pTkfaDlg = nullptr;

namespace {

// Members are destroyed in reverse order, so ref goes before db here too.
struct BarPreview {
    std::unique_ptr<AcDbDatabase> db;
    std::unique_ptr<AcDbBlockReference> ref;
};

std::vector<BarPreview>& barPreviews()
{
    static std::vector<BarPreview> list;
    return list;
}

template <class Page>
void destroyPage(Page*& page)
{
    if (page != nullptr && page->m_hWnd != nullptr) page->DestroyWindow();
    delete page;
    // Cleared so that a second call finds nothing to destroy.
    page = nullptr;
}

}  // namespace

void DestroyFramePages()
{
    destroyPage(g_pBztkDlg);
    destroyPage(g_pTkfaDlg);
}

void KeepBarPreview(std::unique_ptr<AcDbDatabase> db, std::unique_ptr<AcDbBlockReference> ref)
{
    barPreviews().push_back({std::move(db), std::move(ref)});
}

void ReleaseBarPreviews()
{
    // A reference goes before the database that holds its block.
    for (BarPreview& p : barPreviews()) p.ref.reset();
    barPreviews().clear();
}

void ReleaseFramePreviews()
{
    ReleaseBarPreviews();
    CGsPreviewCtrl::ReleaseSideDatabases();
}

int BarPreviewCount() { return static_cast<int>(barPreviews().size()); }
