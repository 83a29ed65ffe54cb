// parcel's entry: the host maps the module, hands it its instance handle, then sends the application
// messages to the load and unload steps.
#include "base/module/PluginEntry.h"
#include "parcel/app/ParcelApp.h"
#include "parcel/module/ParcelModule.h"

static ParcelApp theApp;

PLUGIN_DLLMAIN(parcelmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
