#include "base/test/BaseTestPlugin.h"

#include <string>

AcRx::AppRetCode RunTestPlugin(AcRx::AppMsgCode msg, void* appId, const TestCommand* commands, int count)
{
    for (int i = 0; i < count; ++i) {
        std::wstring global = std::wstring(L"_") + commands[i].name;
        if (msg == AcRx::kInitAppMsg)
            acedRegCmds->addCommand(L"ASDKKESTRA", global.c_str(), commands[i].name,
                                    ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, commands[i].handler);
        else if (msg == AcRx::kUnloadAppMsg)
            acedRegCmds->removeCmd(L"ASDKKESTRA", global.c_str());
    }
    if (msg == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}
