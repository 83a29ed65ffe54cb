/*
 * Connects landform to the host and disconnects it again. Loading registers the command table,
 * takes the module's folder from its own file path and registers the resources; unloading takes
 * back commands, palette and resources. Both handlers must name the same group and table.
 */
#include "landform/app/LandformApp.h"

#include "base/module/PluginEntry.h"
#include "ed/acedads.h"
#include "landform/app/LandformCommands.h"
#include "landform/module/LandformModule.h"
#include "landform/ui/DgxDlg.h"
#include "landform/ui/LandformResources.h"
#include "sys/Module.h"
#include "win/Resources.h"

AcRx::AppRetCode CDereDuvo2004App::On_kInitAppMsg(void* pkt)
{
    plugin::RegisterCommands(LANDFORM_COMMAND_GROUP, kLandformCommands, landformmodule::Instance());
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(landformmodule::Instance(), path, MAX_PATH);
    CString folder = path;
    if (folder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        // The commands are already registered at this point, so a refused load has to take them
        // back itself.
        plugin::RemoveCommands(LANDFORM_COMMAND_GROUP, kLandformCommands);
        return AcRx::kRetError;
    }
    // Cuts at the last backslash, so C:\a\b.arx gives C:\a without a trailing separator.
    landformmodule::Folder() = folder.Left(folder.ReverseFind(_T('\\')));
    plugin::UnlockAndRegisterMdiAware(pkt);
    landformmodule::ResetValues();
    RegisterLandformResources(landformmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CDereDuvo2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(LANDFORM_COMMAND_GROUP, kLandformCommands);
    DestroyContourPalette();
    win::UnregisterResources(landformmodule::Instance());
    return AcRx::kRetOK;
}
