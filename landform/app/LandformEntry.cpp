// landform's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the one application object.
#include "base/module/PluginEntry.h"
#include "landform/app/LandformApp.h"
#include "landform/module/LandformModule.h"

namespace {

CDereDuvo2004App theApp;

}  // namespace

PLUGIN_DLLMAIN(landformmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
