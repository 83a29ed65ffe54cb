// A plug-in that links against another one (as every module links against base) and has an entry point
// but no DllMain of its own: loading it must not run the other module's DllMain.
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "ed/acrx.h"

extern "C" int edTestPluginValue();

namespace {
void dependent() { acutPrintf(L"\nDEPENDENT %d", edTestPluginValue()); }
}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    if (msg == AcRx::kInitAppMsg) {
        acrxUnlockApplication(appId);
        acedRegCmds->addCommand(L"ASDKKESTRA", L"_K37_DEPENDENT", L"K37_DEPENDENT", ACRX_CMD_TRANSPARENT, dependent);
    } else if (msg == AcRx::kUnloadAppMsg) {
        acedRegCmds->removeCmd(L"ASDKKESTRA", L"_K37_DEPENDENT");
    }
    return AcRx::kRetOK;
}
