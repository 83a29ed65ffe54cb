// green's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the one application object.
#include "base/module/PluginEntry.h"
#include "green/app/GreenApp.h"
#include "green/module/GreenModule.h"

static CGreenApp theApp;

PLUGIN_DLLMAIN(greenmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
