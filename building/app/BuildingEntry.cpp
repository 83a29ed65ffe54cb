// building's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the one application object.
#include "base/module/PluginEntry.h"
#include "building/app/BuildingApp.h"
#include "building/module/BuildingModule.h"

static CBuilding2004App theApp;

PLUGIN_DLLMAIN(buildingmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
