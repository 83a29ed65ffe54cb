#include "symbolchooser/app/SymbolchooserApp.h"

#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "symbolchooser/commands/Commands3d.h"
#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/ui/ChooserResources.h"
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
    {_T("K37_CRSWC"), _T("_K37_CRSWC"), cmdInsert3dVehicle},
    {_T("K37_CRSWJZ"), _T("_K37_CRSWJZ"), cmdInsert3dBuilding},
};

CSymbolchooser2004App theApp;

}  // namespace

AcRx::AppRetCode CSymbolchooser2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CSymbolchooser2004App::On_kInitAppMsg(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    HINSTANCE module = symbolchooser::ModuleInstance();
    for (const Command& command : kCommands)
        acedRegCmds->addCommand(kCommandGroup, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1, module);

    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(module, path, MAX_PATH);
    g_moduleFolder = path;
    if (g_moduleFolder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        return AcRx::kRetError;
    }
    g_moduleFolder = g_moduleFolder.Left(g_moduleFolder.ReverseFind(_T('\\')));
    symbolchooser::RegisterResources(module);
    return AcRx::kRetOK;
}

AcRx::AppRetCode CSymbolchooser2004App::On_kUnloadAppMsg(void*)
{
    for (const Command& command : kCommands) acedRegCmds->removeCmd(kCommandGroup, command.globalName);
    win::UnregisterResources(symbolchooser::ModuleInstance());
    return AcRx::kRetOK;
}

BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) symbolchooser::ModuleInstance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { return theApp.dispatch(msg, pkt); }
