/*
 * Brings the module's commands, folder and resources up at load and takes the commands and panels
 * down at unload. Commands are registered before the path is known, so the failure branch has to
 * undo that step itself.
 */
#include "vertical/app/VerticalApp.h"

#include "ed/acedads.h"
#include "sys/Module.h"
#include "vertical/app/VerticalCommands.h"
#include "vertical/module/VerticalModule.h"
#include "vertical/ui/VerticalResources.h"

AcRx::AppRetCode CVerttical2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    plugin::RegisterCommands(VERTICAL_COMMAND_GROUP, kVerticalCommands, verticalmodule::Instance());
    // Zero-filled, so a failed GetModuleFileName leaves an empty string for the test below.
    ACHAR path[260] = {0};
    GetModuleFileName(verticalmodule::Instance(), path, 260);
    if (path[0] == 0) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        // A refused module is unmapped without its unload message: its commands go with it.
        plugin::RemoveCommands(VERTICAL_COMMAND_GROUP, kVerticalCommands);
        return AcRx::kRetError;
    }
    verticalmodule::Folder() = verticalmodule::FolderOf(CString(path));
    RegisterVerticalResources(verticalmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CVerttical2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(VERTICAL_COMMAND_GROUP, kVerticalCommands);
    CloseVerticalPanels();
    return AcRx::kRetOK;
}
