#include "vertical/app/VerticalApp.h"

#include "ed/acedads.h"
#include "sys/Module.h"
#include "vertical/app/VerticalCommands.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"

AcRx::AppRetCode CVerttical2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CVerttical2004App::On_kInitAppMsg(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    for (const VerticalCommand& command : kVerticalCommands)
        acedRegCmds->addCommand(VERTICAL_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                verticalmodule::Instance());
    ACHAR path[260] = {0};
    GetModuleFileName(verticalmodule::Instance(), path, 260);
    if (path[0] == 0) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        // A refused module is unmapped without its unload message: its commands go with it.
        for (const VerticalCommand& command : kVerticalCommands)
            acedRegCmds->removeCmd(VERTICAL_COMMAND_GROUP, command.globalName);
        return AcRx::kRetError;
    }
    verticalmodule::ModuleFolder() = verticalmodule::FolderOf(CString(path));
    RegisterVerticalResources(verticalmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CVerttical2004App::On_kUnloadAppMsg(void*)
{
    for (const VerticalCommand& command : kVerticalCommands)
        acedRegCmds->removeCmd(VERTICAL_COMMAND_GROUP, command.globalName);
    CloseVerticalPanels();
    return AcRx::kRetOK;
}
