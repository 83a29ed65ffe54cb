/*
 * Carries out a drop from the block list onto the drawing: it inserts a block, starts a hatch
 * command or makes a solid fill. The constructor receives everything about the item, so the OLE
 * data object is not consulted. OnDrop turns the pixel into a drawing point, locks the document
 * and branches on m_kind. The block must already be defined in the drawing, since DropBlock works
 * from its id.
 */
#include "drawinglib/ui/OverrideDropTarget.h"

#include "base/entity/EntityOps.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "drawinglib/core/BlockExplode.h"
#include "drawinglib/ui/DocumentLock.h"
#include "ed/AcApDocManager.h"
#include "ed/acedDisplay.h"
#include "ed/acedads.h"
#include "symbolchooser/library/BlockEdits.h"
#include "win/AdUiDockControlBar.h"

namespace drawinglib {

namespace {

// Null when the drawing has no entity yet.
AcDbObjectId LastEntity()
{
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

// Null when nothing follows the given entity or its id can't be converted.
AcDbObjectId NextEntity(AcDbObjectId after)
{
    ads_name current, next;
    AcDbObjectId id;
    if (acdbGetAdsName(current, after) == Acad::eOk && acdbEntNext(current, next) == RTNORM) acdbGetObjectId(id, next);
    return id;
}

}  // namespace

// Builds the answers to the command line's prompts, each ended by a space. Pattern ANSI31 at
// (12.5, 7) gives "-bhatch p ANSI31 20.00 0.00 12.50,7.00 ", where the last space enters the
// point.
CString HatchCommand(const CString& pattern, const AcGePoint3d& at)
{
    CString command;
    command.Format(_T("-bhatch p %s %0.2f %0.2f %0.2f,%0.2f "), pattern.GetString(), 20.0, 0.0, at.x, at.y);
    return command;
}

CMyOverrideDropTarget::CMyOverrideDropTarget(int kind, AcDbObjectId blockId, int colorIndex, const CString& name,
                                             double scale, int explode)
    : m_kind(kind), m_blockId(blockId), m_explode(explode), m_scale(scale), m_name(name), m_colorIndex(colorIndex)
{}

DROPEFFECT CMyOverrideDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point)
{
    return OnDragOver(wnd, data, keyState, point);
}

DROPEFFECT CMyOverrideDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

DROPEFFECT CMyOverrideDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    // The value -1 tells the framework that this handler did not take the drop, and so makes it
    // call OnDrop.
    return static_cast<DROPEFFECT>(-1);
}

void CMyOverrideDropTarget::OnDragLeave(CWnd*) {}

BOOL CMyOverrideDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint point)
{
    // m_busy is set by the first drop and not cleared here, so one target object performs one
    // drop.
    if (!acDocManager->curDocument() || m_busy) return TRUE;
    m_busy = 1;
    // The conversion to drawing coordinates needs the viewport's number; 0 means the point lies in
    // none.
    const int window = acedGetWinNum(point.x, point.y);
    if (window == 0) return FALSE;
    AcGePoint3d at;
    acedCoordFromPixelToWorld(window, point, at);
    {
        DocumentLock lock;
        if (CView* view = acedGetAcadDwgView()) view->SetFocus();
        switch (m_kind) {
            case kBlock: DropBlock(at); break;
            case kColorFill: FillColor(at); break;
            default:
                CAD_SendStringToExecute(HatchCommand(m_name, at), false);
                ClearAcadCmdLine();
                break;
        }
        if (CWnd* frame = acedGetAcadFrame()) frame->SetActiveWindow();
    }
    return TRUE;
}

void CMyOverrideDropTarget::DropBlock(const AcGePoint3d& at)
{
    AcDbObjectId referenceId;
    AddBlockAttributes(m_blockId, referenceId, at, AcGeScale3d(m_scale, m_scale, m_scale), 0, 1);
    // Exploding needs the inserted reference, so it is skipped when the insertion produced no id.
    if (m_explode && !referenceId.isNull()) ExplodeIntoSpace(referenceId);
}

void CMyOverrideDropTarget::FillColor(const AcGePoint3d& at)
{
    // Remembered so that the entities made by the boundary command can be told from the older
    // ones.
    const AcDbObjectId before = LastEntity();
    // The boundary runs at once, so that its polylines exist when the fill is made.
    ads_point inside = {at.x, at.y, at.z};
    acedCommand(RTSTR, _T("-boundary"), RTPOINT, inside, RTSTR, _T(""), RTNONE);
    const AcDbObjectId outer = LastEntity();
    // An unchanged last entity means that no boundary was found around the point, and no fill is
    // made.
    if (outer == before || outer.isNull()) return;
    // The last new entity is taken as the outer boundary and the first new one as the inner. If A
    // was last and B and C were made, C is outer and B inner; with B alone both are B, and there
    // is no inner one.
    const AcDbObjectId next = before.isNull() ? AcDbObjectId() : NextEntity(before);
    AcDbObjectIdArray outerIds, innerIds;
    outerIds.append(outer);
    if (!next.isNull() && next != outer) innerIds.append(next);
    CreateAssocHatch(_T("SOLID"), outerIds, innerIds, m_colorIndex, 0, 1.0);
    // The boundaries go: the fill keeps its shape but no longer follows them.
    const AcDbObjectId fill = LastEntity();
    // Deleted only after the fill's id was taken, and after the hatch has been built from them.
    DeleteEnt(outer);
    if (innerIds.length()) DeleteEnt(innerIds[0]);
    AcDbHatch* hatch = nullptr;
    if (acdbOpenObject(hatch, fill, AcDb::kForWrite) == Acad::eOk) {
        hatch->setAssociative(false);
        hatch->close();
    }
}

}  // namespace drawinglib
