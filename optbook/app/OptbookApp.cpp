/*
 * Sets the module up when the host loads it and takes it down on unload. Loading registers the
 * commands, derives g_ModuleFolder from the module's own file name and then registers the dialogs.
 * Unloading removes the commands first, so that none is left to start while the pages, previews
 * and resources they work with are released.
 */
#include "optbook/app/OptbookApp.h"

#include "ed/acedads.h"
#include "optbook/app/OptbookCommands.h"
#include "optbook/module/OptbookModule.h"
#include "optbook/ui/FramePages.h"
#include "optbook/ui/OptbookResources.h"
#include "sys/Module.h"
#include "win/Resources.h"

static COptbook2004App theApp;

AcRx::AppRetCode COptbook2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    plugin::RegisterCommands(OPTBOOK_COMMAND_GROUP, kOptbookCommands, optbookmodule::Instance());

    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(optbookmodule::Instance(), path, MAX_PATH);
    g_ModuleFolder = path;
    if (g_ModuleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        return AcRx::kRetError;
    }
    // Keeps what stands before the last backslash: "C:\A\optbook.arx" becomes "C:\A", without a
    // trailing backslash. A path with no backslash leaves the folder empty and loading still
    // succeeds.
    const int cut = g_ModuleFolder.ReverseFind(_T('\\'));
    g_ModuleFolder = cut < 0 ? CString() : g_ModuleFolder.Left(cut);
    RegisterOptbookDialogs(optbookmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode COptbook2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(OPTBOOK_COMMAND_GROUP, kOptbookCommands);
    DestroyFramePages();
    ReleaseFramePreviews();
    win::UnregisterResources(optbookmodule::Instance());
    return AcRx::kRetOK;
}

// The host maps the module, hands it its instance handle, then sends the application messages.
PLUGIN_DLLMAIN(optbookmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
