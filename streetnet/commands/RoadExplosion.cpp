/*
 * Turns roads and bus bays into independent curves and hatches. For a road, its display settings
 * are copied, its band curves are fetched as new objects, and each curve's type number decides
 * layer, colour and whether it is output at all; a point grid shared by the whole run drops corner
 * arcs already drawn. dlzkItem wraps this with the reactors off, then erases the roads or reduces
 * them to their centre line, and handles the bays separately. Sources must be exploded before they
 * are changed, because the output depends on their switches.
 */
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/RoadExplosion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/core/PointGrid.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/network/RoadLinks.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"

namespace {

enum Band { kNone, kRedLine, kSidewalk, kEdge, kBelt, kCarriagewayHatch, kSidewalkHatch };

// Several type numbers fall into one band: 22, for example, gives kSidewalk and so the sidewalk
// layer, colour and switch. An unlisted number gives kNone, and its curve is deleted instead of
// output.
Band BandOf(int type)
{
    switch (type) {
        case 1:
        case 7:
        case 11:
        case 12:
        case 77:
        case 78: return kRedLine;
        case 2:
        case 6:
        case 22:
        case 23:
        case 66:
        case 67: return kSidewalk;
        case 3:
        case 5:
        case 33:
        case 34:
        case 55:
        case 56: return kEdge;
        case 8: return kBelt;
        case 9: return kCarriagewayHatch;
        case 10: return kSidewalkHatch;
        default: return kNone;
    }
}

// A copy of the road's switches and colours, taken so that the road can be closed before its
// curves are classified and added.
struct RoadLook {
    int centre = 0, edges = 0, sidewalks = 0, redLines = 0, belts = 0;
    Adesk::UInt16 edgeColour = 7, sidewalkColour = 252, redColour = 1;
    Adesk::Int16 beltColour = 3, carriagewayHatchColour = 4, sidewalkHatchColour = 5;
};

RoadLook LookOf(const Zph_Road* pRoad)
{
    RoadLook l;
    pRoad->bzxx(l.centre);
    pRoad->bbx(l.edges);
    pRoad->brxd(l.sidewalks);
    pRoad->bhx(l.redLines);
    pRoad->bDrawLhd(l.belts);
    pRoad->nXcdColor(l.edgeColour);
    pRoad->nRxdColor(l.sidewalkColour);
    pRoad->nHxColor(l.redColour);
    pRoad->NLhdColor(l.beltColour);
    pRoad->nXcdHatchColor(l.carriagewayHatchColour);
    pRoad->nRxdHatchColor(l.sidewalkHatchColour);
    return l;
}

// Both kinds of hatch share one layer and differ only by colour.
struct Layers {
    CString centre, edge, sidewalk, redLine, belt, hatch;
};

// A layer of the name with the drawing's defaults, added when the drawing lacks it.
void AddPlainLayer(const CString& name)
{
    AcDbLayerTable* pTable = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getLayerTable(pTable, AcDb::kForWrite) != Acad::eOk) return;
    if (!pTable->has(name)) {
        AcDbLayerTableRecord* pLayer = new AcDbLayerTableRecord();
        pLayer->setName(name);
        // Once added, the record belongs to the table and is only closed; a record the table
        // refused still belongs to this function and must be deleted.
        if (pTable->add(pLayer) == Acad::eOk)
            pLayer->close();
        else
            delete pLayer;
    }
    pTable->close();
}

// The key's layer of the standard, made when missing; a key the standard lacks (or names no layer for) gives the
// layer named by the key itself.
CString LayerOf(const ACHAR* key)
{
    CreateLayer(_T("道路"), key);
    LayerParam param;
    const CString name =
        GetLayerParam(_T("道路"), key, param) && !param.layerName.IsEmpty() ? param.layerName : CString(key);
    // Changes nothing when the layer exists already. Otherwise it makes sure that setLayer in
    // Output finds the name, since setting an unknown layer fails.
    AddPlainLayer(name);
    return name;
}

// A corner arc that neighbouring roads share: a two-vertex polyline with a real bulge, known by its middle.
bool IsRepeatedCornerArc(const AcDbEntity* pCurve, PointGrid& outputMids)
{
    const AcDbPolyline* pArc = AcDbPolyline::cast(pCurve);
    double bulge = 0.0;
    // The bulge is the tangent of a quarter of the arc's angle, so a 90° corner has about 0.414,
    // while 0.001 is only about 0.23° and counts as straight. Anything but a two-vertex arc is
    // never treated as a repeat.
    if (!pArc || pArc->numVerts() != 2 || pArc->getBulgeAt(0, bulge) != Acad::eOk || std::fabs(bulge) <= 0.001)
        return false;
    AcGePoint3d mid;
    double halfBulge = 0.0;
    GetArcMidAndHalfBulge(pArc, mid, halfBulge);
    // The check also records: the first arc stores its middle and is kept, and a later one within
    // the tolerance is reported as repeated. Asking twice about the same curve would therefore
    // reject it.
    if (outputMids.HasNear(mid, g_Optbook.pointTolerance)) return true;
    outputMids.Insert(mid);
    return false;
}

// Layer and colour of a band curve, or false when it is not output.
bool Classify(const AcDbEntity* pCurve, const RoadLook& look, const Layers& layers, PointGrid& mids, CString& layer,
              int& colour)
{
    int type = 0;
    if (!GetBxType(pCurve, type)) return false;
    switch (BandOf(type)) {
        case kRedLine:
            layer = layers.redLine;
            colour = look.redColour;
            return look.redLines != 0;
        case kSidewalk:
            layer = layers.sidewalk;
            colour = look.sidewalkColour;
            // The switch is tested before the arc. A road that does not draw its sidewalks thus
            // never records their arcs, and a neighbour that does draw them still outputs the
            // shared corner. Edges follow the same order.
            return look.sidewalks != 0 && !IsRepeatedCornerArc(pCurve, mids);
        case kEdge:
            layer = layers.edge;
            colour = look.edgeColour;
            return look.edges != 0 && !IsRepeatedCornerArc(pCurve, mids);
        case kBelt:
            layer = layers.belt;
            colour = look.beltColour;
            return look.belts != 0;
        // Hatches have no switch in RoadLook, so whatever hatch the road hands over is output.
        case kCarriagewayHatch:
            layer = layers.hatch;
            colour = look.carriagewayHatchColour;
            return true;
        case kSidewalkHatch:
            layer = layers.hatch;
            colour = look.sidewalkHatchColour;
            return true;
        default: return false;
    }
}

// Takes over the entity: it is either added to the owner block and its id recorded, or deleted.
// Callers must not use the pointer afterwards.
void Output(AcDbEntity* pEnt, const CString& layer, int colour, AcDbObjectId ownerId, AcDbObjectIdArray& newIds)
{
    pEnt->setLayer(layer);
    pEnt->setColorIndex((Adesk::UInt16)colour);
    AcDbObjectId id;
    if (AddEntToDb(pEnt, id, ownerId))
        newIds.append(id);
    else
        delete pEnt;
}

}  // namespace

void dist_road_explode(AcDbObjectIdArray roadIds, AcDbObjectIdArray& newIds, int withCentreLine)
{
    Layers layers;
    layers.centre = LayerOf(_T("道路中线"));
    layers.edge = LayerOf(_T("道路边线"));
    layers.sidewalk = LayerOf(_T("道路人行道"));
    layers.redLine = LayerOf(_T("道路红线"));
    layers.belt = LayerOf(_T("道路绿化带"));
    layers.hatch = LayerOf(_T("道路行车道填充"));
    // One grid serves all the roads, since the repeated arcs come from different roads; a grid per
    // road would miss them. The argument never drops below 1, so a tolerance of 0.01 still gives
    // 1.0.
    PointGrid mids(std::max(1.0, g_Optbook.pointTolerance));
    for (int i = 0; i < roadIds.length(); ++i) {
        // The path is a separate curve owned by this loop, so every way out must output or delete
        // it, including the one where the road cannot be opened.
        AcDbCurve* pPath = nullptr;
        dist_road_getCntPath(roadIds[i], pPath);
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, roadIds[i], AcDb::kForRead) != Acad::eOk) {
            delete pPath;
            continue;
        }
        AcDbVoidPtrArray curves;
        pRoad->GetAllBxCurve(curves);
        const RoadLook look = LookOf(pRoad);
        const AcDbObjectId ownerId = pRoad->ownerId();
        pRoad->close();
        // The centre line needs both the caller's flag and the road's own switch. Colour 256 is
        // ByLayer, unlike the bands, which carry the road's colours.
        if (pPath && withCentreLine && look.centre)
            Output(pPath, layers.centre, 256, ownerId, newIds);
        else
            delete pPath;
        for (int c = 0; c < curves.length(); ++c) {
            AcDbEntity* pCurve = static_cast<AcDbEntity*>(curves[c]);
            CString layer;
            int colour = 256;
            if (Classify(pCurve, look, layers, mids, layer, colour))
                Output(pCurve, layer, colour, ownerId, newIds);
            else
                delete pCurve;
        }
    }
}

AcDbObjectIdArray dlzkItem(AcDbObjectIdArray roadIds, int withCentreLine, int eraseSources)
{
    AcDbObjectIdArray newIds, all;
    SelectAllRoads(all);
    // Decided before the loop below can erase roads. Only the counts are compared, so the list is
    // expected to hold distinct roads of the current set.
    const bool everyRoad = roadIds.length() >= all.length();
    g_Optbook.reactorsEnabled = 0;
    dist_road_explode(roadIds, newIds, withCentreLine);
    for (int i = 0; i < roadIds.length(); ++i) {
        // With the centre line exploded too, a road is either erased or left as it was. Without
        // it, eraseSources does not touch the roads and affects only the bays.
        if (withCentreLine) {
            if (eraseSources) DeleteEnt(roadIds[i]);
            continue;
        }
        Zph_Road* pRoad = nullptr;
        if (acdbOpenObject(pRoad, roadIds[i], AcDb::kForWrite) != Acad::eOk) continue;
        // These switches may change only after dist_road_explode has read them; turned off
        // earlier, they would suppress the very curves wanted.
        pRoad->setBzxx(1);
        pRoad->setBrxd(0);
        pRoad->setBbx(0);
        pRoad->setBHatch(0);
        pRoad->setBhx(0);
        pRoad->setBDrawLhd(0);
        pRoad->close();
    }
    // Only the bays of the listed roads (every bay when every road is listed): a bay belongs to its road.

    resbuf* filter = acutBuildList(RTDXF0, _T("VX_CARGANG"), 0);
    ads_name ss;
    AcDbObjectIdArray bays;
    if (acedSSGet(_T("X"), nullptr, nullptr, filter, ss) == RTNORM) {
        SSToIds(ss, bays);
        acedSSFree(ss);
    }
    acutRelRb(filter);
    for (int i = 0; i < bays.length(); ++i) {
        VOVOCarGang* pBay = nullptr;
        if (acdbOpenObject(pBay, bays[i], AcDb::kForRead) != Acad::eOk) continue;
        AcDbObjectId roadId;
        pBay->roadId(roadId);
        // Only ids are compared, so this still works for roads erased above. When every road is
        // listed, bays are taken whatever their road id is.
        const bool listed = everyRoad || roadIds.contains(roadId);
        AcDbVoidPtrArray curves;
        if (listed) pBay->GetAllBxCurve(curves);
        const AcDbObjectId ownerId = pBay->ownerId();
        pBay->close();
        if (!listed) continue;
        for (int c = 0; c < curves.length(); ++c) {
            AcDbEntity* pCurve = static_cast<AcDbEntity*>(curves[c]);
            // Bay curves bypass Classify: they keep the layer they came with, take ByLayer colour,
            // and are not checked for repeated arcs.
            pCurve->setColorIndex(256);
            AcDbObjectId id;
            if (AddEntToDb(pCurve, id, ownerId))
                newIds.append(id);
            else
                delete pCurve;
        }
        if (eraseSources) DeleteEnt(bays[i]);
    }
    g_Optbook.reactorsEnabled = 1;
    return newIds;
}

void cmdExplodeRoads()
{
    AcDbObjectIdArray all;
    SelectAllRoads(all);
    int rc = RTNORM;
    acedInitGet(0, _T("A"));
    AcDbObjectIdArray roads = SelectWithPrompt(_T("\n选择道路[回车所有]:"), _T("VX_ROAD"), rc);
    if (rc == RTCAN) {
        acutPrintf(_T("\n选择实体错误!"));
        return;
    }
    if (roads.isEmpty()) roads = all;
    // The scope decides the result: with 12 roads in the drawing, choosing all 12 replaces them
    // entirely, centre lines included, while choosing 5 leaves those 5 as roads showing only their
    // centre line.
    dlzkItem(roads, roads.length() == all.length() ? 1 : 0, 1);
}
