/*
 * Makes 3D building bodies in a loop: the command takes an outline carrying the building record,
 * then its windows, builds the body and cuts it. BuildBuildingBody turns a grown copy of the
 * outline into a region and extrudes that. CutWindows gets a box per window through WindowBox,
 * BuildSegmentBox and ExtrudeRegion, adds a thin pane, and hands the opening boxes to
 * SubtractSolids. Solids and curves pass between these steps by id and are closed before the next
 * step opens them.
 */
#include "building/commands/BuildingBody.h"

#include <memory>

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "base/select/Selection.h"
#include "building/commands/Commands.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbAds.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ge/AcGeConstants.h"
#include "symbolchooser/roof/RoofBuilder.h"

namespace {

// The regions of one curve, freed with the holder.
struct Regions {
    // createFromCurves hands its new regions to the caller, and they never enter the database, so
    // they must be deleted here.
    AcDbVoidPtrArray items;
    ~Regions()
    {
        for (void* r : items) delete static_cast<AcDbRegion*>(r);
    }
};

// The copy grown through the host's OFFSET takes its place; on failure the copy stays as it is.
void GrowInPlace(AcDbObjectId& id)
{
    const AcDbObjectId grown = OffsetOutline(id, 1.0 / 3.0, _T("%0.3f"), 20, 0);
    if (grown.isNull()) return;
    DeleteEnt(id);
    id = grown;
}

void SwitchLayers(const AcArray<CString>& names, bool off)
{
    if (names.isEmpty()) return;
    AcDbLayerTable* table = nullptr;
    if (acdbHostApplicationServices()->workingDatabase()->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    table->close();
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbSymbolTableRecord* rec = nullptr;
        // A record that cannot be opened for writing is passed over; the loop header still steps
        // on.
        if (it->getRecord(rec, AcDb::kForWrite) != Acad::eOk) continue;
        const ACHAR* name = nullptr;
        // The name points into the record, so it is compared before the record is closed.
        rec->getName(name);
        if (auto* layer = AcDbLayerTableRecord::cast(rec); layer != nullptr && NameInList(names, name))
            layer->setIsOff(off);
        rec->close();
    }
    delete it;
}

bool WindowBox(AcDbObjectId windowId, AcDbObjectId& boxId, const double* halfWidth)
{
    // Cleared first, so every failure leaves the caller a null id.
    boxId = AcDbObjectId::kNull;
    AcGePoint3d s, e;
    double w = 0, z0 = 0, h = 0;
    {
        AcDbObjectPointer<AcDbPolyline> window(windowId, AcDb::kForRead);
        if (window.openStatus() != Acad::eOk) return false;
        window->getStartPoint(s);
        window->getEndPoint(e);
        double end = 0;
        // Only the start width of the first segment counts; the end width is read because the call
        // demands it.
        window->getWidthsAt(0, w, end);
        z0 = window->elevation();
        h = window->thickness();
    }
    // Vertices between the two ends are ignored. A window from (0,0) to (4,0) with width 0.3,
    // elevation 1 and thickness 1.5 gives a box about (2,0), 4 long, 0.6 across, from z 1 to 2.5.
    boxId = BuildSegmentBox(s + (e - s) / 2, e.distanceTo(s), halfWidth ? *halfWidth : w, z0, h, e - s);
    return !boxId.isNull();
}

}  // namespace

bool NameInList(const AcArray<CString>& names, const CString& name)
{
    // The comparison is exact, upper and lower case included.
    for (const CString& n : names)
        if (n == name) return true;
    return false;
}

void SwitchLayersOn(const AcArray<CString>& names) { SwitchLayers(names, false); }
void SwitchLayersOff(const AcArray<CString>& names) { SwitchLayers(names, true); }

AcDbObjectId ExtrudeRegion(const AcDbRegion* region, double height)
{
    auto solid = std::make_unique<AcDb3dSolid>();
    if (solid->extrude(region, height, 0.0) != Acad::eOk) return AcDbObjectId::kNull;
    solid->setColorIndex(4);
    AcDbObjectId id;
    if (!AddEntToDb(solid.get(), id)) return AcDbObjectId::kNull;
    // From here the database owns the solid; on the failure returns above the holder still frees
    // it.
    solid.release();
    return id;
}

AcDbObjectId BuildSegmentBox(const AcGePoint3d& mid, double length, double halfWidth, double z0, double height,
                             const AcGeVector3d& dir)
{
    // A window whose start and end coincide has no direction to normalise and gets no box.
    if (dir.isZeroLength()) return AcDbObjectId::kNull;
    const AcGeVector3d u = dir.normal();
    // v is u turned a quarter to the left. With mid (2,0), length 4, half width 0.3 and u along X,
    // the corners run (0,-0.3), (4,-0.3), (4,0.3), (0,0.3), counter-clockwise.
    const AcGeVector3d v = AcGeVector3d(u).rotateBy(AcGe::kPi / 2, AcGeVector3d::kZAxis).normal();
    const AcGePoint3d p1 = mid - u * length / 2, p2 = mid + u * length / 2;
    const AcGePoint3d corners[4] = {p1 - v * halfWidth, p2 - v * halfWidth, p2 + v * halfWidth, p1 + v * halfWidth};
    AcDbPolyline box;
    for (unsigned int i = 0; i < 4; ++i) box.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    box.setClosed(true);
    box.setElevation(z0);
    AcDbVoidPtrArray curves;
    // The array only borrows the polyline, which lives on the stack and is never added to the
    // drawing.
    curves.append(&box);
    Regions regions;
    if (AcDbRegion::createFromCurves(curves, regions.items) != Acad::eOk) return AcDbObjectId::kNull;
    for (void* r : regions.items) {
        auto* region = static_cast<AcDbRegion*>(r);
        region->setColorIndex(4);
        const AcDbObjectId id = ExtrudeRegion(region, height);
        // The first region that extrudes ends the search; the holder frees them all on return.
        if (!id.isNull()) return id;
    }
    return AcDbObjectId::kNull;
}

bool BuildWindowOpening(AcDbObjectId windowId, AcDbObjectId& openingId)
{
    return WindowBox(windowId, openingId, nullptr);
}

bool BuildWindowGlass(AcDbObjectId windowId, AcDbObjectId& paneId, double halfWidth)
{
    return WindowBox(windowId, paneId, &halfWidth);
}

int SubtractSolids(AcDbObjectId bodyId, const AcDbObjectIdArray& toolIds)
{
    AcDbObjectIdArray consumed;
    {
        // One open of the body for all the cuts: it is drawn again once, when it closes.
        AcDbObjectPointer<AcDb3dSolid> body(bodyId, AcDb::kForWrite);
        if (body.openStatus() != Acad::eOk) return 0;
        for (const AcDbObjectId& toolId : toolIds) {
            // Each tool closes at the end of its pass, so it can be opened again for erasing. A
            // tool whose cut fails is not listed and stays in the drawing.
            AcDbObjectPointer<AcDb3dSolid> tool(toolId, AcDb::kForWrite);
            if (tool.openStatus() == Acad::eOk && body->booleanOper(AcDb::kBoolSubtract, tool.object()) == Acad::eOk)
                consumed.append(toolId);
        }
    }
    // The cuts consume the tools: no empty solid stays behind.
    for (const AcDbObjectId& toolId : consumed) DeleteEnt(toolId);
    return consumed.length();
}

void CutWindows(AcDbObjectId bodyId, const AcDbObjectIdArray& windows, const CString& layer)
{
    AcDbObjectIdArray openings;
    for (const AcDbObjectId& windowId : windows) {
        AcDbObjectId openingId, paneId;
        if (!BuildWindowOpening(windowId, openingId)) continue;
        ChangeEntLayer(openingId, layer);
        ChangeEntColor(openingId, 256);
        // The panes are deliberately absent from this list: only listed boxes are cut from the
        // body and erased.
        openings.append(openingId);
        if (BuildWindowGlass(windowId, paneId, 0.02)) {
            ChangeEntLayer(paneId, layer);
            ChangeEntColor(paneId, 6);
        }
    }
    SubtractSolids(bodyId, openings);
}

bool BuildBuildingBody(AcDbObjectId outlineId, AcDbObjectId& bodyId, const CString& layer)
{
    bodyId = AcDbObjectId::kNull;
    AcDbObjectId curveId;
    // Work goes on a copy, so the user's outline keeps its shape and its building record.
    if (CopyEntityToCurrentSpace(outlineId, curveId) != 1 || curveId.isNull()) return false;
    GrowInPlace(curveId);
    double height = 0;
    Regions regions;
    {
        AcDbObjectPointer<AcDbPolyline> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        // Taken from whichever curve GrowInPlace left under this id, the grown one or the plain
        // copy.
        height = curve->thickness();
        AcDbVoidPtrArray curves;
        curves.append(curve.object());
        AcDbRegion::createFromCurves(curves, regions.items);
    }
    if (regions.items.isEmpty()) {
        DeleteEnt(curveId);
        return false;
    }
    auto solid = std::make_unique<AcDb3dSolid>();
    // Only the first region becomes the body. If the extrusion or the insertion fails, bodyId
    // stays null and the result is false.
    if (solid->extrude(static_cast<AcDbRegion*>(regions.items[0]), height, 0.0) == Acad::eOk) {
        solid->setLayer(layer.GetString());
        if (AddEntToDb(solid.get(), bodyId)) solid.release();
    }
    // The working copy is erased whether or not a body was made.
    DeleteEnt(curveId);
    return !bodyId.isNull();
}

void cmdBuildingBody()
{
    CreateLayer(_T("三维"), _T("三维建筑"));
    LayerParam model, outline, windows;
    GetLayerParam(_T("三维"), _T("三维建筑"), model);
    GetLayerParam(_T("小区"), _T("建筑轮廓线"), outline);
    GetLayerParam(_T("小区"), _T("建筑窗户"), windows);
    AcArray<CString> shown;
    shown.append(windows.layerName);
    shown.append(outline.layerName);
    // Outlines and windows have to be visible to be picked. Both layers are switched off at the
    // end, whatever their state was before.
    SwitchLayersOn(shown);
    for (;;) {
        AcDbObjectId outlineId;
        if (SelectEnt(outlineId, _T("\n选择建筑轮线:"), _T(""), _T("")) != RTNORM) break;
        CJzData record;
        // An entity without the building record is refused and the outline is asked for again.
        if (!record.GetFrom(outlineId)) continue;
        resbuf* filter = acutBuildList(RTDXF0, _T("LWPOLYLINE"), 8, windows.layerName.GetString(), 0);
        const ACHAR* prompts[2] = {_T("\n选择属于该建筑的窗户或阳台:"), _T("选择错误,请重新选择!")};
        ads_name ss;
        // The ":$" mode makes the host take the second argument as a pair of prompts. The filter
        // admits only lightweight polylines on the window layer.
        const int rc = acedSSGet(_T(":$"), prompts, nullptr, filter, ss);
        acutRelRb(filter);
        if (rc != RTNORM) {
            acedPrompt(_T("\n选择实体错误!"));
            // An empty or cancelled selection also comes here, so a building with no window picked
            // gets no body and the command ends.
            break;
        }
        AcDbObjectId bodyId;
        // A body that cannot be made ends the command; the layers go off as on every other way out.
        if (!BuildBuildingBody(outlineId, bodyId, model.layerName)) {
            acedSSFree(ss);
            break;
        }
        AcDbObjectIdArray selected;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name ent;
            AcDbObjectId windowId;
            if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(windowId, ent) == Acad::eOk)
                selected.append(windowId);
        }
        acedSSFree(ss);
        CutWindows(bodyId, selected, model.layerName);
    }
    // The loop is left only by break, so every way out of it passes this line.
    SwitchLayersOff(shown);
}
