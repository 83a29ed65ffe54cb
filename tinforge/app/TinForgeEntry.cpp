// The terrain plug-in: the terrain model of base as a module of its own. Everything it exports
// comes from the terrain library; it registers no command, class, service or reactor.
#include "ed/acrx.h"

// The host interface generation the module was built against.
extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 1; }

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    if (msg == AcRx::kInitAppMsg) {
        acrxDynamicLinker->unlockApplication(appId);
        acrxDynamicLinker->registerAppMDIAware(appId);
    }
    return AcRx::kRetOK;
}
