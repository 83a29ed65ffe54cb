/*
 * Brings the module up and down on the host's load and unload messages. Loading registers the
 * commands, insists on base.arx, then adds the dialogs and the walkway class; unloading removes
 * commands and class and closes both dialogs.
 */
#include "building/app/BuildingApp.h"

#include "base/module/PluginEntry.h"
#include "base/util/HostWrappers.h"
#include "building/app/BuildingCommands.h"
#include "building/entities/AdistAisle.h"
#include "building/module/BuildingModule.h"
#include "building/ui/BuildingResources.h"
#include "building/ui/DrawBuildingDlg.h"
#include "building/ui/TcwDlg.h"
#include "db/AcRxDictionary.h"
#include "ed/acedads.h"

AcRx::AppRetCode CBuilding2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    buildingmodule::ResetValues();
    plugin::RegisterCommands(BUILDING_COMMAND_GROUP, kBuildingCommands, buildingmodule::Instance());
    // The host refuses the module then, together with the commands it registered.
    if (!isModuleLoaded(_T("base.arx"))) return AcRx::kRetError;

    RegisterBuildingDialogs(buildingmodule::Instance());
    AdistAisle::rxInit();
    // Must follow rxInit: a new class joins the runtime class tree only when the hierarchy is
    // rebuilt.
    acrxBuildClassHierarchy();
    return AcRx::kRetOK;
}

AcRx::AppRetCode CBuilding2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(BUILDING_COMMAND_GROUP, kBuildingCommands);
    // Walkways left in open drawings become proxies that keep their data.
    deleteAcRxClass(AdistAisle::desc());
    // The descriptor no longer exists, so the static pointer must not keep its address.
    AdistAisle::gpDesc = nullptr;
    CloseGenerationDialog();
    CloseParkingDialog();
    return AcRx::kRetOK;
}
