// Test plug-in over building's exported walkway class: AISLEWRAP replaces a picked polyline by a walkway
// around it (the walkway width asked, Enter keeping 20), AISLELIST prints every walkway of model space.
// For the 3D commands, whose outlines nothing in the suite records: JZRECORD gives a picked polyline the
// building record and a wall height, JZWINDOW draws a window (width 0.2, sill 1, 1.5 high) on the window
// layer between two points.
#include <memory>

#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "building/entities/AdistAisle.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbProxy.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "ed/acrx.h"

namespace {

// Puts the walkway into the space that holds the picked polyline. The polyline is erased only at
// the very end, so any earlier return leaves the drawing as it was.
void WrapPolyline()
{
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n选择多义线:", picked, at) != RTNORM) return;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk) return;
    ads_real width = 20.0;
    // Enter gives a result other than RTCAN and leaves the preset 20 in place; only a cancel ends
    // the command.
    if (acedGetReal(L"\n廊道宽度<20>:", &width) == RTCAN) return;
    // Opened for write because it is erased below. This is also where a picked entity of another
    // class is turned away.
    AcDbObjectPointer<AcDbPolyline> path(id, AcDb::kForWrite);
    if (path.openStatus() != Acad::eOk) {
        acutPrintf(L"\n不是多义线");
        return;
    }
    auto aisle = std::make_unique<AdistAisle>();
    // The walkway gets a copy, as the original belongs to the database.
    aisle->setCurvePtr(static_cast<AcDbPolyline*>(path->clone()));
    aisle->setylWidth(width);
    AcDbObjectPointer<AcDbBlockTableRecord> space(path->ownerId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(aisle.get()) != Acad::eOk) return;
    // Once appended, the database owns the walkway, so the unique_ptr must let go and the object
    // only be closed. If the append fails, the unique_ptr still deletes it.
    aisle.release()->close();
    path->erase();
}

void ListWalkways()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space.openStatus() != Acad::eOk || space->newIterator(it) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        // An entity that could not be opened must not be closed, so this skips the close at the
        // end of the loop.
        if (it->getEntity(ent) != Acad::eOk) continue;
        if (const AdistAisle* aisle = AdistAisle::cast(ent)) {
            double w = 0, h = 0;
            aisle->getylWidth(w);
            aisle->gethlWidth(h);
            acutPrintf(L"\nWALKWAY w=%g h=%g verts=%u", w, h, aisle->numVerts());
        } else if (const AcDbProxyEntity* proxy = AcDbProxyEntity::cast(ent)) {
            acutPrintf(L"\nPROXY %ls", proxy->originalClassName());
        }
        ent->close();
    }
    // The caller owns the iterator.
    delete it;
}

void RecordBuilding()
{
    ads_name picked;
    ads_point at;
    AcDbObjectId id;
    if (acedEntSel(L"\n选择多义线:", picked, at) != RTNORM || acdbGetObjectId(id, picked) != Acad::eOk) return;
    ads_real height = 9.0;
    if (acedGetReal(L"\n墙高<9>:", &height) == RTCAN) return;
    {
        // The inner scope closes the polyline before its id goes to the record, so it is not still
        // open for write then.
        AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForWrite);
        if (outline.openStatus() != Acad::eOk) return;
        outline->setThickness(height);
    }
    CJzData record;
    record.SetTo(id);
}

void DrawWindow()
{
    ads_point a, b;
    if (acedGetPoint(nullptr, L"\n窗户起点:", a) != RTNORM || acedGetPoint(a, L"\n窗户终点:", b) != RTNORM) return;
    // The layer is created before its parameters are read, since its name is set on the window
    // below.
    CreateLayer(L"小区", L"建筑窗户");
    LayerParam layer;
    GetLayerParam(L"小区", L"建筑窗户", layer);
    auto window = std::make_unique<AcDbPolyline>();
    window->setDatabaseDefaults();
    // The widths belong to the segment starting at this vertex. The second vertex starts none, so
    // it needs no widths.
    window->addVertexAt(0, AcGePoint2d(a[0], a[1]), 0, 0.2, 0.2);
    window->addVertexAt(1, AcGePoint2d(b[0], b[1]));
    window->setElevation(1);
    // With the elevation of 1, the window reaches from height 1 to 2.5.
    window->setThickness(1.5);
    window->setLayer(layer.layerName.GetString());
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectPointer<AcDbBlockTableRecord> space(db->currentSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk || space->appendAcDbEntity(window.get()) != Acad::eOk) return;
    window.release()->close();
}

// Loading and unloading both walk this table, so each command added is also removed.
const struct {
    const wchar_t* global;
    const wchar_t* local;
    AcRxFunctionPtr handler;
} kCommands[] = {{L"_AISLEWRAP", L"AISLEWRAP", WrapPolyline},
                 {L"_AISLELIST", L"AISLELIST", ListWalkways},
                 {L"_JZRECORD", L"JZRECORD", RecordBuilding},
                 {L"_JZWINDOW", L"JZWINDOW", DrawWindow}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    for (const auto& c : kCommands) {
        if (msg == AcRx::kInitAppMsg)
            acedRegCmds->addCommand(L"ASDKKESTRA", c.global, c.local, ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET,
                                    c.handler);
        else if (msg == AcRx::kUnloadAppMsg)
            acedRegCmds->removeCmd(L"ASDKKESTRA", c.global);
    }
    // An application is locked against unloading until it asks for this, and the unload branch
    // above would not be reached otherwise.
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}
