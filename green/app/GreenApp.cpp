#include "green/app/GreenApp.h"

#include "ed/acedads.h"
#include "green/app/GreenCommands.h"
#include "green/module/GreenModule.h"

AcRx::AppRetCode CGreenApp::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CGreenApp::On_kInitAppMsg(void* pkt)
{
    acrxUnlockApplication(pkt);
    acrxRegisterAppMDIAware(pkt);
    for (const GreenCommand& command : kGreenCommands)
        acedRegCmds->addCommand(GREEN_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                greenmodule::Instance());
    return AcRx::kRetOK;
}

AcRx::AppRetCode CGreenApp::On_kUnloadAppMsg(void*)
{
    for (const GreenCommand& command : kGreenCommands) acedRegCmds->removeCmd(GREEN_COMMAND_GROUP, command.globalName);
    CloseGreenDialogs();
    return AcRx::kRetOK;
}
