// Test plug-in: a building with shadow and label on an outline drawn through DrawD.
#include "base/test/BaseTestPlugin.h"
#include "base/commands/DrawD.h"
#include "base/entities/DistBuilding.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"

namespace {

// Draws an outline with DrawD, builds a building from it and erases the outline. The printed
// BUILDING line is searched for by the cadhost test, which takes the handle from it, so its
// wording must stay.
void MakeBuilding()
{
    AcDbObjectId outlineId;
    DrawD(outlineId, 1);
    AcDbPolyline* outline = nullptr;
    // When no outline was drawn there is nothing to open, and the command ends silently.
    if (acdbOpenObject(outline, outlineId, AcDb::kForRead) != Acad::eOk) return;
    auto* building = new DistBuilding();
    building->setDatabaseDefaults(acdbHostApplicationServices()->workingDatabase());
    const Acad::ErrorStatus es = building->set(outline);
    outline->close();
    building->setShowShadow(1);
    building->setShowLayer(1);
    building->setBldType(L"住宅");
    AcDbObjectId id;
    // After a failed set the building is never offered to the database, so it is deleted here in
    // both cases.
    if (es != Acad::eOk || !AddEntToDb(building, id)) {
        delete building;
        return;
    }
    DeleteEnt(outlineId);
    ACHAR handle[32];
    id.handle().getIntoAsciiBuffer(handle);
    acutPrintf(L"\nBUILDING %ls", handle);
}

const TestCommand kCommands[] = {{L"K37_TBUILD", MakeBuilding}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, 1);
}
