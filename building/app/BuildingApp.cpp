#include "building/app/BuildingApp.h"

#include "base/util/HostWrappers.h"
#include "building/app/BuildingCommands.h"
#include "building/entities/AdistAisle.h"
#include "building/module/BuildingModule.h"
#include "building/ui/BuildingResources.h"
#include "building/ui/DrawBuildingDlg.h"
#include "building/ui/TcwDlg.h"
#include "db/AcRxDictionary.h"
#include "ed/acedads.h"

AcRx::AppRetCode CBuilding2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CBuilding2004App::On_kInitAppMsg(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    buildingmodule::ResetValues();
    for (const BuildingCommand& command : kBuildingCommands)
        acedRegCmds->addCommand(BUILDING_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                buildingmodule::Instance());
    // The host refuses the module then, together with the commands it registered.
    if (!isModuleLoaded(_T("base.arx"))) return AcRx::kRetError;

    RegisterBuildingDialogs(buildingmodule::Instance());
    AdistAisle::rxInit();
    acrxBuildClassHierarchy();
    return AcRx::kRetOK;
}

AcRx::AppRetCode CBuilding2004App::On_kUnloadAppMsg(void*)
{
    for (const BuildingCommand& command : kBuildingCommands)
        acedRegCmds->removeCmd(BUILDING_COMMAND_GROUP, command.globalName);
    // Walkways left in open drawings become proxies that keep their data.
    deleteAcRxClass(AdistAisle::desc());
    AdistAisle::gpDesc = nullptr;
    CloseGenerationDialog();
    CloseParkingDialog();
    return AcRx::kRetOK;
}
