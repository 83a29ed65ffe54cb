// The list view's insertions: a double-click or the menu and tool bar start DRAWBLK with the block, and a
// drag drops the item on the drawing.
#include <cstdlib>

#include "base/block/BlockFiles.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcCmColor.h"
#include "drawinglib/core/BlockParams.h"
#include "drawinglib/ui/DocumentLock.h"
#include "drawinglib/ui/OverrideDropTarget.h"
#include "symbolchooser/library/ColorIndex.h"
#include "symbolchooser/library/DwgLibIni.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "win/CommCtrl.h"
#include "drawinglib/module/InsertionState.h"
#include "drawinglib/ui/CoolTreeCtrl.h"
#include "drawinglib/ui/DockDialog.h"
#include "drawinglib/ui/MyListView.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "win/AdUiDockControlBar.h"

namespace drawinglib {

// Blank when the dock dialog or its tree is absent, so an insertion can still start without a
// category.
CString CMyListView::Category() const
{
    CDockDialog* dialog = DockDialog();
    return dialog && dialog->GetTree() ? dialog->GetTree()->m_parentText : CString();
}

// The insertion's input travels through the g_ globals, so they are filled before DRAWBLK is sent.
// The block id and rotation are reset as well, so that values left by an earlier insertion don't
// carry over into this one.
void CMyListView::StartInsertion(const CString& block)
{
    g_curCategory = Category();
    g_curLibDwg = LibraryDrawing();
    g_curBlockName = block;
    g_insertBlockId = AcDbObjectId::kNull;
    g_insertRotation = 0;
    ShowParamDialog(1);
    CAD_SendStringToExecute(_T("DRAWBLK"), false);
}

void CMyListView::InsertCurrentBlock()
{
    if (CView* view = acedGetAcadDwgView()) view->SetFocus();
    ClearAcadCmdLine();
    StartInsertion(m_currentBlock);
}

// Goes by the item under the cursor, not by m_currentBlock. A double-click on empty space starts
// nothing, but the message still reaches the list through Default; without a drawing view the
// method returns before that.
void CMyListView::InsertClickedBlock(CPoint point)
{
    CView* view = acedGetAcadDwgView();
    if (!view) return;
    const int item = GetListCtrl().HitTest(point);
    if (item >= 0) {
        ClearAcadCmdLine();
        view->SetFocus();
        StartInsertion(GetListCtrl().GetItemText(item, 0));
    }
    Default();
}

void CMyListView::BeginBlockDrag(int item)
{
    if (!acedGetAcadDwgView()) return;
    // Stored before the test, so a drag that hits no item leaves the index at -1.
    m_currentIndex = item;
    if (item < 0) return;
    const CString name = GetListCtrl().GetItemText(item, 0);
    int kind = CMyOverrideDropTarget::kBlock;
    // Stays at 256 unless the item is a colour fill.
    int colorIndex = 256;
    if (IsHatchSelection()) {
        kind = CMyOverrideDropTarget::kHatch;
        // Tested inside the hatch branch: a colour fill is recognised only when its folder also
        // counts as a hatch folder.
        if (IsColorFillSelection()) {
            m_trueColorHatch = 1;
            ReadColorIndex(ColorListPath(), name, m_hatchRed, m_hatchGreen, m_hatchBlue);
            AcCmColor color;
            color.setRGB(static_cast<Adesk::UInt8>(m_hatchRed), static_cast<Adesk::UInt8>(m_hatchGreen),
                         static_cast<Adesk::UInt8>(m_hatchBlue));
            // The drop target carries a colour index, not red, green and blue, so the true colour
            // is reduced to an index here.
            colorIndex = color.colorIndex();
            kind = CMyOverrideDropTarget::kColorFill;
        }
    }
    AcDbObjectId blockId;
    // The drop needs a definition in the current drawing, so the block is brought in before the
    // drag begins. The lock ends with this scope; OnDrop takes its own. Hatches and fills keep a
    // null id.
    if (kind == CMyOverrideDropTarget::kBlock) {
        DocumentLock lock;
        InSertBlockFromDwgToCurDb(LibraryDrawing(), name, blockId);
    }
    // Other than three fields count as a block in metres, neither scaled nor exploded.
    const InsertionSettings settings = ReadInsertionSettings(LibraryDrawing(), name);
    // The drawing scale is kept as text; wcstod yields 0 when the text doesn't start with a
    // number.
    const double scale = InsertionScale(settings.unit, settings.autoScale, g_Optbook.unitConversion != 0,
                                        std::wcstod(g_Optbook.drawScale.GetString(), nullptr));
    COleDataSource source;
    COleDropSource dropSource;
    CMyOverrideDropTarget target(kind, blockId, colorIndex, name, scale, settings.explode);
    // The target is a local object, so it has to be withdrawn before this method returns.
    // DoDragDrop does not come back until the drag has ended, which keeps the target alive
    // throughout. The data source stays empty because the target got what it needs in its
    // constructor.
    acedStartOverrideDropTarget(&target);
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &dropSource);
    acedEndOverrideDropTarget(&target);
    source.Empty();
}

void CMyListView::OnBeginDrag(NMHDR* header, LRESULT* result)
{
    BeginBlockDrag(reinterpret_cast<NMLISTVIEW*>(header)->iItem);
    *result = 0;
}

void CMyListView::OnLButtonDblClk(UINT, CPoint point) { InsertClickedBlock(point); }

}  // namespace drawinglib
