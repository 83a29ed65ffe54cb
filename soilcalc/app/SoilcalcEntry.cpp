// soilcalc's entry: registers the command table at load; at unload removes it
// and closes the modeless corner-elevation dialog. Nothing else is set up: no
// classes, services, reactors or files.
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"
#include "soilcalc/app/SoilcalcCommands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/ui/XgBgDlg.h"
#include "sys/Module.h"

namespace {

AcRx::AppRetCode Load(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    soilcalcmodule::ResetValues();
    for (const SoilcalcCommand& command : kSoilcalcCommands)
        acedRegCmds->addCommand(SOILCALC_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                soilcalcmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode Unload()
{
    for (const SoilcalcCommand& command : kSoilcalcCommands)
        acedRegCmds->removeCmd(SOILCALC_COMMAND_GROUP, command.globalName);
    CloseModelessDialog();
    return AcRx::kRetOK;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, void*);
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);

// The host maps the module, hands it its instance handle, then sends the
// application messages.
BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) soilcalcmodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return Load(pkt);
        case AcRx::kUnloadAppMsg: return Unload();
        default: return AcRx::kRetOK;
    }
}
