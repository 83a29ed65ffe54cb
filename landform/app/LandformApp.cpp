#include "landform/app/LandformApp.h"

#include "ed/acedads.h"
#include "landform/app/LandformCommands.h"
#include "landform/module/LandformModule.h"
#include "landform/ui/DgxDlg.h"
#include "landform/ui/LandformResources.h"
#include "sys/Module.h"
#include "win/Resources.h"

namespace {

void RemoveCommands()
{
    for (const LandformCommand& command : kLandformCommands)
        acedRegCmds->removeCmd(LANDFORM_COMMAND_GROUP, command.globalName);
}

}  // namespace

AcRx::AppRetCode CDereDuvo2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CDereDuvo2004App::On_kInitAppMsg(void* pkt)
{
    for (const LandformCommand& command : kLandformCommands)
        acedRegCmds->addCommand(LANDFORM_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                landformmodule::Instance());
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(landformmodule::Instance(), path, MAX_PATH);
    CString folder = path;
    if (folder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        RemoveCommands();
        return AcRx::kRetError;
    }
    landformmodule::Folder() = folder.Left(folder.ReverseFind(_T('\\')));
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    landformmodule::ResetValues();
    RegisterLandformResources(landformmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CDereDuvo2004App::On_kUnloadAppMsg(void*)
{
    RemoveCommands();
    DestroyContourPalette();
    win::UnregisterResources(landformmodule::Instance());
    return AcRx::kRetOK;
}
