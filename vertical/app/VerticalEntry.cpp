// vertical's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the one application object.
#include "base/module/PluginEntry.h"
#include "vertical/app/VerticalApp.h"
#include "vertical/module/VerticalModule.h"

static CVerttical2004App theApp;

PLUGIN_DLLMAIN(verticalmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
