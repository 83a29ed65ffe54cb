// soilcalc's entry: registers the command table at load; at unload removes it
// and closes the modeless corner-elevation dialog. Nothing else is set up: no
// classes, services, reactors or files.
#include "base/module/PluginEntry.h"
#include "soilcalc/app/SoilcalcCommands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/ui/XgBgDlg.h"

namespace {

struct SoilcalcApp {
    AcRx::AppRetCode On_kInitAppMsg(void* pkt)
    {
        plugin::UnlockAndRegisterMdiAware(pkt);
        soilcalcmodule::ResetValues();
        plugin::RegisterCommands(SOILCALC_COMMAND_GROUP, kSoilcalcCommands, soilcalcmodule::Instance());
        return AcRx::kRetOK;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void*)
    {
        plugin::RemoveCommands(SOILCALC_COMMAND_GROUP, kSoilcalcCommands);
        CloseModelessDialog();
        return AcRx::kRetOK;
    }
};

SoilcalcApp theApp;

}  // namespace

// The host maps the module, hands it its instance handle, then sends the
// application messages.
PLUGIN_DLLMAIN(soilcalcmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
