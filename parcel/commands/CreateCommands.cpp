// draw, slt, pointslt and K37_ZBGL: parcels from a drawn boundary, a picked closed polyline, points inside
// regions bounded by roads and curves, and existing labels tied to selected boundaries.
#include "parcel/commands/Commands.h"

#include "base/commands/DrawD.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ed/acedads.h"
#include "parcel/commands/CommandScopes.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelGraph.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelSelect.h"
#include "parcel/module/DocData.h"

namespace {

const int kPicked = 5100;

// The picked point comes back in user coordinates and is turned into world coordinates here, since
// labels are placed in world space. On cancel the output point is left untouched, so callers must
// test the result first.
bool AskLabelPoint(AcGePoint3d& point)
{
    ads_point pt;
    if (acedGetPoint(nullptr, _T("\n指定标注位置:"), pt) != RTNORM) return false;
    point = UserToWorld(pt);
    return true;
}

// Land use and both fill switches are read from g_Optbook at the moment of the call, so a drawn
// and a picked boundary made under the same settings are treated alike.
AcDbObjectId Create(AcDbObjectId boundaryId, const AcGePoint3d& point)
{
    return CreateParcel(g_Optbook.landUseCode, boundaryId, point, g_Optbook.solidFill, g_Optbook.patternFill,
                        &CurrentParcelBoundaries());
}

// Opening through an AcDbPolyline pointer fails for every other class, so lines, arcs and
// old-style 2D polylines give false just as an open polyline does.
bool IsClosedPolyline(AcDbObjectId id)
{
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool closed = pPline->isClosed();
    pPline->close();
    return closed;
}

// Closed curves stay, regions always.
bool IsClosedOutline(AcDbObjectId id)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    // A region is not an AcDbCurve, so the second cast fails for it and this value stands. An
    // entity that is neither region nor curve ends with false.
    bool keep = AcDbRegion::cast(pEnt) != nullptr;
    if (AcDbCurve* pCurve = AcDbCurve::cast(pEnt)) keep = pCurve->isClosed();
    pEnt->close();
    return keep;
}

}  // namespace

void cmdDrawParcel()
{
    CLayer layer(parcellayer::kSection, parcellayer::kBoundary, 1);
    PaletteHidden hidden;
    AcDbObjectId boundaryId;
    DrawD(boundaryId, 1);
    if (boundaryId.isNull()) return;
    AcGePoint3d point;
    if (!AskLabelPoint(point)) {
        // The outline is already in the drawing when the label point is asked for, so a cancel has
        // to delete it or a boundary without a label would stay behind.
        DeleteEnt(boundaryId);
        return;
    }
    ChangePlineWidth(boundaryId, 1.0);
    Create(boundaryId, point);
}

void cmdSelectParcel()
{
    CLayer layer(parcellayer::kSection, parcellayer::kBoundary, 1);
    PaletteHidden hidden;
    // An open polyline and a cancelled label point both lead back to the pick. The command ends
    // only when the pick itself fails or a parcel has been created.
    while (true) {
        AcDbObjectId id;
        if (SelectEnt(id, _T("\n选择闭合多段线:"), _T(""), _T("")) != kPicked) return;
        // Only a polyline marked closed can become a boundary.
        if (!IsClosedPolyline(id)) {
            acutPrintf(_T("\n请选择封闭多段线"));
            continue;
        }
        dist_ent_highlight(id);
        AcGePoint3d point;
        const bool placed = AskLabelPoint(point);
        // The highlight goes before the result is tested, so both outcomes leave the polyline
        // drawn normally.
        dist_ent_unhighlight(id);
        if (!placed) continue;
        // The user's own polyline is changed only after the label point is known, so backing out
        // leaves its layer and width as they were.
        ChangeEntLayer(id, ParcelLayerName(parcellayer::kBoundary));
        ChangePlineWidth(id, 1.0);
        Create(id, point);
        return;
    }
}

void cmdPointParcels()
{
    CLayer layer(parcellayer::kSection, parcellayer::kBoundary, 1);
    PaletteHidden hidden;
    AcDbObjectIdArray objects;
    // The boundary set is chosen once and serves all points picked afterwards. Nothing is made
    // when the selection is cancelled or empty.
    if (SelectParcelObjects(_T("\n选择边界集(VX_ROAD,VX_CARGANG,POLYLINE,LWPOLYLINE,PLINE,LINE,ARC):"),
                            _T("VX_ROAD,VX_CARGANG,POLYLINE,LWPOLYLINE,LINE,ARC"), CString(), false,
                            objects) != Picked::kSome)
        return;
    ParcelBoundaryIndex& parcels = CurrentParcelBoundaries();
    AcDbObjectId lastLabel;
    ads_point pt;
    while (acedGetPoint(nullptr, _T("\n在边界区域内选一点:"), pt) == RTNORM) {
        AcDbObjectId labelId;
        // The point is passed twice: first as picked, in user coordinates, then converted to world
        // coordinates. The two differ as soon as a user coordinate system is active, so they must
        // not be swapped.
        switch (MakePointParcel(AcGePoint3d(pt[0], pt[1], pt[2]), UserToWorld(pt), objects, parcels, labelId)) {
            case PointParcelResult::kInsideParcel: acutPrintf(_T("\n已经存在包含该点的地块")); break;
            case PointParcelResult::kNoArea: acutPrintf(_T("\n没有找到闭合区域")); break;
            case PointParcelResult::kNoBoundary: acutPrintf(_T("\n没有生成地块边界")); break;
            case PointParcelResult::kMade: lastLabel = labelId; break;
            // No message is printed here and lastLabel keeps its earlier value, so the colour
            // change after the loop concerns only labels from kMade results.
            case PointParcelResult::kNotTied: break;
        }
    }
    // Colour 256 is ByLayer. If no point produced a parcel, lastLabel is still null and nothing is
    // recoloured.
    if (!lastLabel.isNull()) ChangeEntColor(lastLabel, 256);
}

void cmdTieLabels()
{
    const CString labelLayer = ParcelLayerName(parcellayer::kLabel);
    AcDbObjectIdArray labels;
    if (SelectParcelObjects(_T("\n选择地块标注符号[回车全选]:"), _T("INSERT"), labelLayer, true, labels) !=
        Picked::kSome)
        return;
    AcDbObjectIdArray picked;
    // The result is not checked: with nothing selected the index stays empty, and the size test
    // below ends the command with its message.
    SelectParcelObjects(_T("\n选择地块边界实体(封闭的pline,2dpline,spline,Circle,Ellispe,Region):"),
                        _T("POLYLINE,LWPOLYLINE,SPLINE,CIRCLE,ELLIPSE,REGION"), CString(), false, picked);
    // A local index holds just the outlines picked now, so labels can be tied to these and not to
    // other parcels of the drawing.
    ParcelBoundaryIndex boundaries;
    for (int i = 0; i < picked.length(); ++i)
        if (IsClosedOutline(picked[i])) boundaries.add(picked[i]);
    if (boundaries.size() == 0) {
        acutPrintf(_T("\n没有选中封闭实体"));
        return;
    }
    // The layer has to exist before the loop moves tied outlines onto it.
    CreateLayer(parcellayer::kSection, parcellayer::kBoundary);
    const CString boundaryLayer = ParcelLayerName(parcellayer::kBoundary);
    int tied = 0;
    acedSetStatusBarProgressMeter(_T("正在处理"), 0, labels.length());
    for (int i = 0; i < labels.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcDbObjectIdArray graph;
        // A label that cannot be attached is passed over and not counted: with five labels and two
        // failures the final message reports three. On success graph[0] is used as the parcel's
        // boundary.
        if (!AttachParcelLabel(labels[i], boundaries, graph)) continue;
        TakeLandUseFromBoundary(labels[i], graph[0]);
        ChangeEntLayer(graph[0], boundaryLayer);
        ++tied;
    }
    acedRestoreStatusBar();
    acutPrintf(_T("\n共成功关联了%d个地块"), tied);
}
