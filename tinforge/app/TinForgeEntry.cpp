// The terrain plug-in: the terrain model of base as a module of its own. Everything it exports
// comes from the terrain library; it registers no command, class, service or reactor.
#include "base/module/PluginEntry.h"

namespace {

struct TinForgeApp {
    AcRx::AppRetCode On_kInitAppMsg(void* pkt)
    {
        plugin::UnlockAndRegisterMdiAware(pkt);
        return AcRx::kRetOK;
    }
    AcRx::AppRetCode On_kUnloadAppMsg(void*) { return AcRx::kRetOK; }
};

TinForgeApp theApp;

}  // namespace

// The host interface generation the module was built against.
extern "C" __attribute__((visibility("default"))) int acrxGetApiVersion() { return 1; }

PLUGIN_ENTRY_POINT(theApp)
