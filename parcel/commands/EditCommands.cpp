// K37_DKHB, K37_DKFG, K37_DELDK, SGLDKGX and DKBJ: parcels merged, split, deleted and re-traced.
#include "parcel/commands/Commands.h"

#include <memory>

#include "base/commands/DrawD.h"
#include "base/curve/PtInRegion.h"
#include "base/curve/VertsAndBulges.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/select/Selection.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/commands/CommandScopes.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelEdit.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelSelect.h"

namespace {

// Returns the point in world coordinates, or false on cancel with the point left as it was.
bool AskWorldPoint(const ACHAR* prompt, AcGePoint3d& point)
{
    ads_point pt;
    if (acedGetPoint(nullptr, prompt, pt) != RTNORM) return false;
    point = UserToWorld(pt);
    return true;
}

// The objects that bounded the boundary when it was traced, or the boundary itself.
AcDbObjectIdArray BoundingObjects(AcDbObjectId boundaryId)
{
    CBjDict traced;
    if (traced.GetFrom(boundaryId) && !traced.ids.isEmpty()) return traced.ids;
    // A boundary without a trace record stands for itself. RetraceMerge filters both parcel
    // boundaries out again, so such a parcel adds no object to the new trace.
    AcDbObjectIdArray self;
    self.append(boundaryId);
    return self;
}

// Restores FILLMODE on every way out.
class FillModeOff {
public:
    FillModeOff()
    {
        CAD_GetVarInt(_T("FILLMODE"), m_previous);
        CAD_SetvarInt(_T("FILLMODE"), 0);
    }
    ~FillModeOff() { CAD_SetvarInt(_T("FILLMODE"), m_previous); }
    // Copying is barred because each copy's destructor would set FILLMODE again, possibly while
    // another scope still needs it off.
    FillModeOff(const FillModeOff&) = delete;
    FillModeOff& operator=(const FillModeOff&) = delete;

private:
    int m_previous = 1;
};

// False, with nothing changed, when the objects bound no region holding both points.
bool RetraceMerge(AcDbObjectId first, AcDbObjectId second, const AcGePoint3d& firstPoint,
                  const AcGePoint3d& secondPoint)
{
    // Joins both parcels' bounding objects without duplicates, then drops the two boundaries and
    // erased objects. If the second was traced from a and b, and the first from b, c and the
    // second boundary, the set becomes a, b, c and the second boundary, and kept holds a, b and c.
    AcDbObjectIdArray set = BoundingObjects(second);
    const AcDbObjectIdArray own = BoundingObjects(first);
    for (int i = 0; i < own.length(); ++i)
        if (!set.contains(own[i])) set.append(own[i]);
    AcDbObjectIdArray kept;
    for (int i = 0; i < set.length(); ++i)
        if (set[i] != first && set[i] != second && IsLiveObject(set[i])) kept.append(set[i]);
    AcDbObjectIdArray objects;
    // Roads take part in the trace but are not added to kept, so the record written at the end
    // lists only the parcels' own bounding objects.
    AllOnLayer(_T("VX_ROAD"), CString(), objects);
    objects.append(kept);
    if (objects.isEmpty()) return false;
    FillModeOff fillMode;
    AcDbObjectId traced;
    if (!TraceBoundary(firstPoint, objects, traced)) return false;
    // The trace starts from the first point alone, so it may return a region that leaves the
    // second parcel out. Both points must lie inside, otherwise the trial outline is deleted and
    // both parcels stay as they were.
    if (!PtInEntity(firstPoint, traced) || !PtInEntity(secondPoint, traced)) {
        DeleteEnt(traced);
        return false;
    }
    // The first boundary takes over the new shape but keeps its id, so references to it stay
    // valid. The second parcel is deleted only now, when the merge can no longer fail.
    CopyOutline(first, traced);
    DeleteEnt(traced);
    DeleteParcel(second);
    CBjDict record;
    // Stored on the surviving boundary so that cmdRetraceParcel and later merges can trace it
    // again.
    record.ids = kept;
    record.SetTo(first);
    return true;
}

// The cutting line as a polyline in no database: the picked curve's vertex lists, or a drawn polyline.
std::unique_ptr<AcDbPolyline> AskCuttingLine(AcDbObjectId& lineId)
{
    // Registers D as a keyword, which makes acedEntSel return RTKWORD when the user types it
    // instead of picking.
    acedInitGet(0, _T("D"));
    ads_name picked;
    ads_point at;
    const int rc = acedEntSel(_T("\n选择裁减边界[绘制(D)]:"), picked, at);
    if (rc == RTKWORD) {
        DrawD(lineId, 0);
    } else if (rc != RTNORM || acdbGetObjectId(lineId, picked) != Acad::eOk) {
        lineId = AcDbObjectId::kNull;
    }
    if (lineId.isNull()) return nullptr;
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    GetEntVertPntsAndBlgs(lineId, points, bulges);
    // A cut needs at least two vertices. Null tells cmdSplitParcels to stop without touching any
    // parcel.
    if (points.length() < 2) return nullptr;
    auto cut = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(points.length()));
    // Heights are dropped, since the polyline is flat. A vertex with no bulge in the list gets 0,
    // a straight segment: with four points and three bulges the last vertex takes 0.
    for (int i = 0; i < points.length(); ++i)
        cut->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y),
                         i < bulges.length() ? bulges[i] : 0.0);
    return cut;
}

}  // namespace

void cmdMergeParcels()
{
    AcGePoint3d firstPoint, secondPoint;
    if (!AskWorldPoint(_T("\n指定第一地块内一点:"), firstPoint)) return;
    const AcDbObjectId first = FindParcelBoundaryAt(firstPoint);
    if (first.isNull()) {
        acutPrintf(_T("\n没有找到包含该点的地块"));
        return;
    }
    if (!AskWorldPoint(_T("\n指定第二地块内一点:"), secondPoint)) return;
    const AcDbObjectId second = FindParcelBoundaryAt(secondPoint);
    if (second.isNull()) {
        acutPrintf(_T("\n没有找到包含该点的地块"));
        return;
    }
    // Two points in the same parcel find the same boundary. Going on would delete the parcel as
    // its own neighbour.
    if (first == second) {
        acutPrintf(_T("\n请选择相临地块"));
        return;
    }
    // Joining the two outlines directly is tried first. Only if that fails are the surrounding
    // objects traced again, and RetraceMerge then deletes the second parcel itself.
    if (MergeBoundaries(first, second)) {
        DeleteParcel(second);
        return;
    }
    if (!RetraceMerge(first, second, firstPoint, secondPoint)) acutPrintf(_T("\n地块合并失败"));
}

void cmdSplitParcels()
{
    CreateLayer(parcellayer::kSection, L"地块分割");
    AcDbObjectIdArray labels;
    AllOnLayer(_T("INSERT"), ParcelLayerName(parcellayer::kLabel), labels);
    if (labels.isEmpty()) {
        acutPrintf(_T("\n图中没有地块"));
        return;
    }
    AcDbObjectId lineId;
    std::unique_ptr<AcDbPolyline> cut = AskCuttingLine(lineId);
    if (!cut) return;
    {
        // The block ends both scopes before the cutting line is deleted. SplitParcelsAlong only
        // borrows the polyline, which is still owned by cut.
        CLayer layer(parcellayer::kSection, parcellayer::kFill, 1);
        ReactorsPaused paused;
        SplitParcelsAlong(labels, cut.get());
    }
    // The line is removed from the drawing after the split, whether it was drawn for this purpose
    // or picked.
    DeleteEnt(lineId);
}

void cmdDeleteParcel()
{
    AcGePoint3d point;
    if (!AskWorldPoint(_T("\n指定地块内一点:"), point)) return;
    const AcDbObjectId boundary = FindParcelBoundaryAt(point);
    if (boundary.isNull()) {
        acutPrintf(_T("\n没有找到包含该点的地块"));
        return;
    }
    DeleteParcel(boundary);
}

void cmdRetraceParcel()
{
    AcDbObjectId label;
    if (SelectEnt(label, _T("\n选择地块标注:"), _T("INSERT"), ParcelLayerName(parcellayer::kLabel)) != 5100) return;
    CDistParcelDimDict graph;
    if (!graph.GetFrom(label) || graph.ids.isEmpty()) return;
    CBjDict traced;
    // Follows the label to its boundary and on to the objects that bounded it. A parcel without
    // such a record has nothing to be traced from, and the command ends silently.
    if (!traced.GetFrom(graph.ids[0]) || traced.ids.isEmpty()) return;
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, label, AcDb::kForRead) != Acad::eOk) return;
    // The label's insertion point is the seed of the trace, so the label has to sit inside the
    // region the parcel should fill.
    const AcGePoint3d point = pRef->position();
    pRef->close();
    AcDbObjectId outline;
    if (!TraceBoundary(point, traced.ids, outline)) return;
    // Only the shape is replaced: the boundary object remains, so the label's record still points
    // at it. The traced outline is temporary and is deleted.
    CopyOutline(graph.ids[0], outline);
    DeleteEnt(outline);
}

void cmdBoundaryLayer() { CLayer layer(parcellayer::kSection, parcellayer::kBoundary, 1); }
