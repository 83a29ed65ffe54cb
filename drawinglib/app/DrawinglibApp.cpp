#include "drawinglib/app/DrawinglibApp.h"

#include "base/util/HostWrappers.h"
#include "drawinglib/ui/DocReactor.h"
#include "drawinglib/commands/InsertBlockCommand.h"
#include "drawinglib/commands/PaneCommands.h"
#include "drawinglib/module/DrawinglibModule.h"
#include "drawinglib/ui/PaneResources.h"
#include "drawinglib/ui/LibraryPane.h"
#include "drawinglib/ui/TkcsDlg.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Module.h"
#include "win/Resources.h"

namespace {

const ACHAR* const kCommandGroup = _T("ASDKKESTRA");

struct Command {
    const ACHAR* localName;
    const ACHAR* globalName;
    AcRxFunctionPtr handler;
};

const Command kCommands[] = {
    {_T("CREATEDC"), _T("_CREATEDC"), cmdOpenLibraryPane},
    {_T("DRAWBLK"), _T("_DRAWBLK"), cmdDrawBlock},
    {_T("opendoc"), _T("_opendoc"), cmdOpenLibraryDrawing},
    {_T("UpdatePreview"), _T("_UpdatePreview"), cmdUpdateBlockPreviews},
};

AsdkDocManagerReactor* g_docReactor = nullptr;
CDrawinglib2004App theApp;

void RemoveCommands()
{
    for (const Command& command : kCommands) acedRegCmds->removeCmd(kCommandGroup, command.globalName);
}

}  // namespace

AcRx::AppRetCode CDrawinglib2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CDrawinglib2004App::On_kInitAppMsg(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    HINSTANCE module = drawinglib::ModuleInstance();
    for (const Command& command : kCommands)
        acedRegCmds->addCommand(kCommandGroup, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1, module);
    // A refused load takes its commands with it.
    if (!isModuleLoaded(_T("base.arx"))) {
        RemoveCommands();
        return AcRx::kRetError;
    }
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(module, path, MAX_PATH);
    g_moduleFolder = path;
    if (g_moduleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        RemoveCommands();
        return AcRx::kRetError;
    }
    g_moduleFolder = g_moduleFolder.Left(g_moduleFolder.ReverseFind(_T('\\')));
    drawinglib::RegisterResources(module);
    g_docReactor = new AsdkDocManagerReactor(true);
    return AcRx::kRetOK;
}

AcRx::AppRetCode CDrawinglib2004App::On_kUnloadAppMsg(void*)
{
    RemoveCommands();
    delete g_docReactor;
    g_docReactor = nullptr;
    // The pane's window runs this module's code: it goes before the module does.
    drawinglib::DestroyLibraryPane();
    drawinglib::DestroyParamDialog();
    win::UnregisterResources(drawinglib::ModuleInstance());
    return AcRx::kRetOK;
}

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) drawinglib::ModuleInstance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { return theApp.dispatch(msg, pkt); }
