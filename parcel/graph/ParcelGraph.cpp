/*
 * Ties labels to the outlines they stand in, and creates parcels either from a given outline or
 * from a picked point. For a pick, HatchAround lets the hatch command find the enclosing area,
 * BoundaryFromHatch turns the hatch's first loop into a polyline, and CreateParcel adds fills and
 * a label. AttachParcelLabel then finds the outline and its islands from the label's insertion
 * point and writes the records both ways. A ParcelBoundaryIndex passed along these calls spares
 * reading the layer again and has to receive each new outline before its label is tied.
 */
#include "parcel/graph/ParcelGraph.h"

#include <algorithm>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/curve/PtInRegion.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/graph/ParcelFill.h"
#include "parcel/graph/ParcelIndex.h"
#include "parcel/graph/ParcelLabels.h"
#include "sys/FileApi.h"

namespace {

// area is meaningful only when this answers true.
bool AreaOf(AcDbObjectId id, double& area)
{
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenAcDbEntity(pEnt, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool ok = OutlineArea(pEnt, area);
    pEnt->close();
    return ok;
}

bool InsertionPoint(AcDbObjectId labelId, AcGePoint3d& point)
{
    AcDbBlockReference* pRef = nullptr;
    if (acdbOpenObject(pRef, labelId, AcDb::kForRead) != Acad::eOk) return false;
    point = pRef->position();
    pRef->close();
    return true;
}

// The label an object's "地块边界" record names, when that label is still in the drawing.
AcDbObjectId LiveLabelOf(AcDbObjectId id)
{
    CDistParcelLineDict link;
    if (!link.GetFrom(id) || link.ids.isEmpty()) return AcDbObjectId::kNull;
    // The last id is taken when the record names several.
    const AcDbObjectId labelId = link.ids.last();
    return IsLiveObject(labelId) ? labelId : AcDbObjectId::kNull;
}

void NameLabel(AcDbObjectId id, AcDbObjectId labelId)
{
    CDistParcelLineDict link;
    link.ids.append(labelId);
    link.SetTo(id);
}

// Null when the drawing has no entity, so HatchAround can still tell that its first one is new.
AcDbObjectId LastEntity()
{
    ads_name last;
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

// Erases a hatch made only to trace a boundary, after taking it off the objects of its loops: they keep no
// reactor of it, so the boundary set's objects, shared by every pick, do not pile up erased hatches that
// each later change of them would notify.
void EraseTracingHatch(AcDbObjectId hatchId)
{
    // The ids are collected first and the hatch closed again before the source objects are opened
    // for writing. An object used by several loops may be listed more than once.
    AcDbObjectIdArray sources;
    AcDbHatch* pHatch = nullptr;
    if (acdbOpenObject(pHatch, hatchId, AcDb::kForRead) == Acad::eOk) {
        for (int i = 0; i < pHatch->numLoops(); ++i) {
            AcDbObjectIdArray ids;
            if (pHatch->getAssocObjIdsAt(i, ids) == Acad::eOk) sources.append(ids);
        }
        pHatch->close();
    }
    for (int i = 0; i < sources.length(); ++i) {
        AcDbObject* pObj = nullptr;
        if (acdbOpenObject(pObj, sources[i], AcDb::kForWrite) != Acad::eOk) continue;
        pObj->removePersistentReactor(hatchId);
        pObj->close();
    }
    // Erased last, because its loops could not be read afterwards.
    DeleteEnt(hatchId);
}

}  // namespace

// Opening an erased object fails by default, so erased ids answer false just as null ones do.
bool IsLiveObject(AcDbObjectId id)
{
    AcDbObject* pObj = nullptr;
    if (acdbOpenObject(pObj, id, AcDb::kForRead) != Acad::eOk) return false;
    pObj->close();
    return true;
}

void TakeLandUseFromBoundary(AcDbObjectId labelId, AcDbObjectId boundaryId)
{
    CDkData data;
    // Without data on the boundary the label keeps its value. With data, text3 is written even
    // when it is empty.
    if (!data.GetFrom(boundaryId)) return;
    CStringArray tags, values;
    tags.Add(g_Optbook.landUseField);
    values.Add(data.text3);
    MendAttDef(labelId, tags, values);
}

// Largest first. A curve whose area cannot be read counts as 0 and moves to the end, and equal
// areas keep their order, so areas 5, 20, 5 become 20, 5, 5 with the two fives unswapped.
void SortCurvesByArea(AcDbObjectIdArray& ids)
{
    std::vector<std::pair<double, AcDbObjectId>> keyed;
    for (int i = 0; i < ids.length(); ++i) {
        double area = 0.0;
        AreaOf(ids[i], area);
        keyed.push_back({area, ids[i]});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < ids.length(); ++i) ids[i] = keyed[i].second;
}

// The first id is the outline and the rest are islands, so areas 1000, 200 and 50 give 750. An
// unreadable island is left out of the sum, but an unreadable outline fails the call.
bool GetParcelArea(const AcDbObjectIdArray& ids, double& area)
{
    area = 0.0;
    if (ids.isEmpty() || !AreaOf(ids[0], area)) return false;
    for (int i = 1; i < ids.length(); ++i) {
        double island = 0.0;
        if (AreaOf(ids[i], island)) area -= island;
    }
    return true;
}

int AttachParcelLabel(AcDbObjectId labelId, const ParcelBoundaryIndex& candidates, AcDbObjectIdArray& outIds)
{
    AcGePoint3d point;
    if (!InsertionPoint(labelId, point)) return 0;
    int boundary = -1;
    // The first outline that really holds the point is taken, so the order in which holding lists
    // its entries decides between nested outlines.
    for (int entry : candidates.holding(point))
        if (PtInEntity(point, candidates.idAt(entry))) {
            boundary = entry;
            break;
        }
    if (boundary < 0) return 0;
    const AcDbObjectId boundaryId = candidates.idAt(boundary);
    // Islands: the candidates inside the boundary that lie in no larger island candidate.
    std::vector<int> inner;
    // The index gives the likely candidates and IsSubApart confirms each one against the true
    // shape.
    for (int entry : candidates.within(boundary))
        if (IsSubApart(candidates.idAt(entry), boundaryId)) inner.push_back(entry);
    AcDbObjectIdArray islands;
    for (size_t i = 0; i < inner.size(); ++i) {
        bool nested = false;
        // Only earlier entries are compared, so this needs larger outlines listed before the
        // smaller ones inside them. With one outline of 100 holding one of 40, only the first
        // becomes an island.
        for (size_t k = 0; k < i && !nested; ++k)
            nested = IsSubApart(candidates.idAt(inner[i]), candidates.idAt(inner[k])) != 0;
        if (!nested) islands.append(candidates.idAt(inner[i]));
    }
    AcDbObjectIdArray graph;
    graph.append(boundaryId);
    graph.append(islands);
    // The areas are read before any record is written, so a failure here leaves label, outline and
    // islands untied and outIds unchanged.
    double area = 0.0;
    for (int i = 0; i < graph.length(); ++i) {
        double part = 0.0;
        if (!AreaOf(graph[i], part)) {
            acutPrintf(_T("\n在获取地块边界面积时失败"));
            return 0;
        }
        area += i == 0 ? part : -part;
    }
    outIds.append(graph);
    CDistParcelDimDict record;
    record.ids = graph;
    record.SetTo(labelId);
    NameLabel(boundaryId, labelId);
    for (int i = 0; i < islands.length(); ++i) {
        // An island that is another live parcel keeps its own label; this label still lists it.
        const AcDbObjectId other = LiveLabelOf(islands[i]);
        // A record that is missing, names an erased label or already names this one is written
        // anew.
        if (other.isNull() || other == labelId) NameLabel(islands[i], labelId);
    }
    CStringArray tags, values;
    tags.Add(g_Optbook.landAreaField);
    values.Add(HectareText(area));
    MendAttDef(labelId, tags, values);
    return 1;
}

int AttachParcelLabelToLayer(AcDbObjectId labelId, const ParcelBoundaryIndex* pLayer)
{
    // Declared outside the branch because pLayer may point to it for the rest of the call. A
    // caller with many labels passes its own index to avoid reading the layer each time.
    ParcelBoundaryIndex read;
    if (pLayer == nullptr) {
        read = ParcelBoundaryIndex::OfBoundaryLayer();
        pLayer = &read;
    }
    if (pLayer->size() == 0) return 0;
    AcDbObjectIdArray graph;
    if (!AttachParcelLabel(labelId, *pLayer, graph)) return 0;
    // Entry 0 of the graph is the outline, and only it supplies the land use.
    TakeLandUseFromBoundary(labelId, graph[0]);
    return 1;
}

AcDbObjectId CreateParcel(CString code, AcDbObjectId boundaryId, AcGePoint3d point, int solid, int pattern,
                          ParcelBoundaryIndex* pLayer)
{
    code.MakeUpper();
    const CString style = g_Optbook.indicatorStyle;
    // A missing style file ends the call before anything has been added to the drawing.
    if (!PathFileExists(IndicatorStylePath(style))) return AcDbObjectId::kNull;
    // The fill layer has to exist before the hatches are moved onto it.
    CreateLayer(parcellayer::kSection, parcellayer::kFill);
    CreateLayer(parcellayer::kSection, parcellayer::kLabel);
    const AcDbObjectId blockId = BringInIndicatorStyle(style);
    if (blockId.isNull()) return AcDbObjectId::kNull;

    ParcelFillStyle fill;
    LookupHatchRule(code, 0, fill);
    AcDbObjectIdArray loop, hatches;
    // Only the outline is known at this stage. The islands are found when the label is tied and
    // are added to the hatches at the end.
    loop.append(boundaryId);
    if (solid) {
        const AcDbObjectId id = MakeSolidFill(fill, loop);
        if (!id.isNull()) hatches.append(id);
    }
    if (pattern) {
        const AcDbObjectId id = MakePatternFill(fill, loop);
        if (!id.isNull()) hatches.append(id);
    }
    if (!hatches.isEmpty()) {
        CDistParcelHatchDict record;
        record.ids = hatches;
        record.SetTo(boundaryId);
    }

    CStringArray tags, values;
    CreationIndicators(code, tags, values);
    const AcDbObjectId labelId = InsertParcelLabel(blockId, point, g_Optbook.parcelTextHeight, 0.0, tags, values);
    CAD_FlushAcadGraphicsQueue();
    // The label is tied through the index, so the new outline has to be in it first. Otherwise the
    // label would find no outline or a larger one around it.
    if (pLayer) pLayer->add(boundaryId);
    // The label's position alone decides which outline it gets, so point must lie inside
    // boundaryId. On failure the hatches and the label are erased and the outline is left.
    if (labelId.isNull() || !AttachParcelLabelToLayer(labelId, pLayer)) {
        acutPrintf(_T("\n地块关联失败"));
        dist_ent_del(hatches);
        DeleteEnt(labelId);
        return AcDbObjectId::kNull;
    }
    CDistParcelDimDict graph;
    graph.GetFrom(labelId);
    // The graph just written tells whether there are islands to cut out of the fills.
    if (graph.ids.length() > 1) {
        AcDbObjectIdArray islands;
        for (int i = 1; i < graph.ids.length(); ++i) islands.append(graph.ids[i]);
        for (int i = 0; i < hatches.length(); ++i) AppendIslandLoops(hatches[i], islands);
    }
    return labelId;
}

bool IsInsideParcel(const AcGePoint3d& point, const ParcelBoundaryIndex& layer)
{
    for (int entry : layer.holding(point))
        if (PtInEntity(point, layer.idAt(entry))) return true;
    return false;
}

bool BoundaryFromHatch(AcDbObjectId hatchId, AcDbObjectId& boundaryId)
{
    AcDbHatch* pHatch = nullptr;
    if (acdbOpenObject(pHatch, hatchId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbObjectIdArray sources;
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    Adesk::Int32 type = 0;
    // Only the first loop is used, and it must be a polyline loop with associated source objects.
    // The conditions run in this order because the later ones need a loop to exist.
    bool ok = pHatch->numLoops() > 0 && pHatch->getAssocObjIdsAt(0, sources) == Acad::eOk && !sources.isEmpty() &&
              (pHatch->loopTypeAt(0) & AcDbHatch::kPolyline) &&
              pHatch->getLoopAt(0, type, vertices, bulges) == Acad::eOk;
    const double elevation = pHatch->elevation();
    pHatch->close();
    if (!ok || vertices.length() < 2) return false;
    // A closed loop repeats its first vertex at its end; the polyline closes itself instead.
    if (vertices.length() > 2 && vertices.first().isEqualTo(vertices.last())) vertices.removeLast();
    AcDbPolyline* pPline = new AcDbPolyline(static_cast<unsigned int>(vertices.length()));
    for (int i = 0; i < vertices.length(); ++i)
        pPline->addVertexAt(static_cast<unsigned int>(i), vertices[i], i < bulges.length() ? bulges[i] : 0.0);
    pPline->setClosed(true);
    // The loop's vertices are flat, so the height has to come from the hatch.
    pPline->setElevation(elevation);
    pPline->setColorIndex(1);
    // A polyline that could not be added still belongs to this method and is freed here.
    if (!AddEntToDb(pPline, boundaryId)) {
        delete pPline;
        return false;
    }
    CBjDict objects;
    // The objects the area was traced from are recorded on the outline, and SplitBoundary passes
    // that record on to both parts.
    objects.ids = sources;
    objects.SetTo(boundaryId);
    return true;
}

// Runs the hatch command with objects as its boundary set, so nothing else in the drawing can
// bound the area. Without solidPattern the command uses its current pattern, which is enough when
// only the outline is wanted.
AcDbObjectId HatchAround(const AcGePoint3d& userPoint, const AcDbObjectIdArray& objects, bool solidPattern)
{
    ads_name ss;
    acedSSAdd(nullptr, nullptr, ss);
    for (int i = 0; i < objects.length(); ++i) {
        ads_name ent;
        if (acdbGetAdsName(ent, objects[i]) == Acad::eOk) acedSSAdd(ent, ss, ss);
    }
    // The command returns no id, so the last entity before it is compared with the last one after
    // it. If they are the same, no area was found.
    const AcDbObjectId last = LastEntity();
    // The command reads points in user coordinates, unlike the containment tests, which use world
    // coordinates.
    ads_point pt = {userPoint.x, userPoint.y, userPoint.z};
    if (solidPattern)
        acedCommandS(RTSTR, _T("-bhatch"), RTSTR, _T("P"), RTSTR, _T("SOLID"), RTSTR, _T("A"), RTSTR, _T("B"), RTSTR,
                     _T("N"), RTPICKS, ss, RTSTR, _T(""), RTSTR, _T(""), RTPOINT, pt, RTSTR, _T(""), RTNONE);
    else
        acedCommandS(RTSTR, _T("-bhatch"), RTSTR, _T("A"), RTSTR, _T("B"), RTSTR, _T("N"), RTPICKS, ss, RTSTR, _T(""),
                     RTSTR, _T(""), RTPOINT, pt, RTSTR, _T(""), RTNONE);
    acedSSFree(ss);
    const AcDbObjectId made = LastEntity();
    return made == last ? AcDbObjectId::kNull : made;
}

PointParcelResult MakePointParcel(const AcGePoint3d& userPoint, const AcGePoint3d& worldPoint,
                                  const AcDbObjectIdArray& objects, ParcelBoundaryIndex& parcels, AcDbObjectId& labelId)
{
    // Cleared first, so every early return leaves a null label.
    labelId = AcDbObjectId::kNull;
    if (IsInsideParcel(worldPoint, parcels)) return PointParcelResult::kInsideParcel;
    const AcDbObjectId hatchId = HatchAround(userPoint, objects, true);
    if (hatchId.isNull()) return PointParcelResult::kNoArea;
    AcDbObjectId boundaryId;
    const bool traced = BoundaryFromHatch(hatchId, boundaryId);
    // The trace has been read by now, and the hatch has to go whether or not it gave an outline.
    EraseTracingHatch(hatchId);
    if (!traced) return PointParcelResult::kNoBoundary;
    // Replaces the colour 1 that BoundaryFromHatch gives; an outline from TraceBoundary keeps it.
    ChangeEntColor(boundaryId, 256);
    ChangePlineWidth(boundaryId, 1.0);
    // Passing the index on puts the new outline into it, so a later pick inside the same parcel is
    // refused at the top of this method.
    labelId = CreateParcel(g_Optbook.landUseCode, boundaryId, worldPoint, g_Optbook.solidFill, g_Optbook.patternFill,
                           &parcels);
    return labelId.isNull() ? PointParcelResult::kNotTied : PointParcelResult::kMade;
}

// The tracing half of MakePointParcel: it leaves only the outline, with no label, fill or check
// for an existing parcel.
bool TraceBoundary(const AcGePoint3d& point, const AcDbObjectIdArray& objects, AcDbObjectId& boundaryId)
{
    const AcDbObjectId hatchId = HatchAround(point, objects, false);
    if (hatchId.isNull()) return false;
    const bool ok = BoundaryFromHatch(hatchId, boundaryId);
    EraseTracingHatch(hatchId);
    return ok;
}
