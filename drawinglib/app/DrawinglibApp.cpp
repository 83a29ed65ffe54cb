/*
 * Starts and stops the module for the host. Loading registers the commands, checks that base.arx
 * is present, finds the module's folder, then registers the resources and creates the document
 * reactor; a failed check takes the commands away again and refuses the load. Unloading takes
 * these down, commands first.
 */
#include "drawinglib/app/DrawinglibApp.h"

#include "base/module/PluginEntry.h"
#include "base/util/HostWrappers.h"
#include "drawinglib/ui/DocReactor.h"
#include "drawinglib/commands/InsertBlockCommand.h"
#include "drawinglib/commands/PaneCommands.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/PaneResources.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "ed/acedads.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Module.h"
#include "win/Resources.h"

namespace {

const ACHAR* const kCommandGroup = _T("ASDKKESTRA");

const plugin::Command kCommands[] = {
    PLUGIN_CMD(CREATEDC, plugin::kTransparentPickset, cmdOpenLibraryPane),
    PLUGIN_CMD(DRAWBLK, plugin::kTransparentPickset, cmdDrawBlock),
    PLUGIN_CMD(opendoc, plugin::kTransparentPickset, cmdOpenLibraryDrawing),
    PLUGIN_CMD(UpdatePreview, plugin::kTransparentPickset, cmdUpdateBlockPreviews),
};

// Owned here: created as the last step of a successful load and null at other times, so the delete
// on unload also works without one.
AsdkDocManagerReactor* g_docReactor = nullptr;
CDrawinglib2004App theApp;

void RemoveCommands() { plugin::RemoveCommands(kCommandGroup, kCommands); }

}  // namespace

AcRx::AppRetCode CDrawinglib2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    HINSTANCE module = drawinglib::Instance();
    plugin::RegisterCommands(kCommandGroup, kCommands, module);
    // A refused load takes its commands with it.
    if (!isModuleLoaded(_T("base.arx"))) {
        RemoveCommands();
        return AcRx::kRetError;
    }
    // The zeroed buffer stays empty if the call fails, which the IsEmpty test then catches.
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(module, path, MAX_PATH);
    g_moduleFolder = path;
    if (g_moduleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        RemoveCommands();
        return AcRx::kRetError;
    }
    // Keeps the folder without its final backslash: "C:\App\x.arx" becomes "C:\App".
    g_moduleFolder = g_moduleFolder.Left(g_moduleFolder.ReverseFind(_T('\\')));
    drawinglib::RegisterResources(module);
    g_docReactor = new AsdkDocManagerReactor(true);
    return AcRx::kRetOK;
}

AcRx::AppRetCode CDrawinglib2004App::On_kUnloadAppMsg(void*)
{
    // Commands go first, so that none can start while the objects they use are being destroyed.
    RemoveCommands();
    delete g_docReactor;
    g_docReactor = nullptr;
    // The pane's window runs this module's code: it goes before the module does.
    drawinglib::DestroyLibraryPane();
    drawinglib::DestroyParamDialog();
    win::UnregisterResources(drawinglib::Instance());
    return AcRx::kRetOK;
}

PLUGIN_DLLMAIN(drawinglib::Instance())
PLUGIN_ENTRY_POINT(theApp)
