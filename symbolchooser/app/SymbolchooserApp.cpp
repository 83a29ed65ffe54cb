/*
 * Connects the plug-in to the host: loading registers two commands, works out the module's folder
 * and registers the dialog resources, and unloading removes the commands and resources. The
 * command table and group name serve both directions, so what was registered is what gets removed.
 */
#include "symbolchooser/app/SymbolchooserApp.h"

#include "base/module/PluginEntry.h"
#include "ed/acedads.h"
#include "symbolchooser/commands/Commands3d.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/ChooserResources.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Module.h"
#include "win/Resources.h"

namespace {

const ACHAR* const kCommandGroup = _T("ASDKKESTRA");

const plugin::Command kCommands[] = {
    PLUGIN_CMD(K37_CRSWC, plugin::kTransparentPickset, cmdInsert3dVehicle),
    PLUGIN_CMD(K37_CRSWJZ, plugin::kTransparentPickset, cmdInsert3dBuilding),
};

CSymbolchooser2004App theApp;

}  // namespace

AcRx::AppRetCode CSymbolchooser2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    HINSTANCE module = symbolchooser::Instance();
    plugin::RegisterCommands(kCommandGroup, kCommands, module);

    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(module, path, MAX_PATH);
    g_moduleFolder = path;
    // The buffer starts zeroed, so a failed path query shows up as an empty text and loading ends
    // with an error.
    if (g_moduleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        return AcRx::kRetError;
    }
    // The file name and the backslash before it are cut off: C:\Tools\Plug.arx leaves C:\Tools.
    g_moduleFolder = g_moduleFolder.Left(g_moduleFolder.ReverseFind(_T('\\')));
    symbolchooser::RegisterResources(module);
    return AcRx::kRetOK;
}

AcRx::AppRetCode CSymbolchooser2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(kCommandGroup, kCommands);
    win::UnregisterResources(symbolchooser::Instance());
    return AcRx::kRetOK;
}

PLUGIN_DLLMAIN(symbolchooser::Instance())
PLUGIN_ENTRY_POINT(theApp)
