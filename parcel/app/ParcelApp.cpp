/*
 * Connects parcel to the host at load and disconnects it at unload. Loading registers the
 * commands, checks that base.arx is present, and only then adds the service, dialogs, message
 * filter and document reactor. Whatever the load step hooks into the host must be taken out by the
 * unload step, because the host would otherwise call code that is no longer mapped.
 */
#include "parcel/app/ParcelApp.h"

#include "base/module/PluginEntry.h"
#include "base/util/HostWrappers.h"
#include "db/AcRxDictionary.h"
#include "ed/AcEdWinMsg.h"
#include "ed/acedads.h"
#include "parcel/app/ParcelCommands.h"
#include "parcel/commands/Commands.h"
#include "parcel/commands/DoubleClick.h"
#include "parcel/module/DocData.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/FgfhDlg.h"
#include "parcel/ui/ParcelResources.h"
#include "win/Resources.h"

#define PARCEL_SERVICE_NAME _T("MYPARCEL_DBXSERVICE")

AcRx::AppRetCode ParcelApp::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    // The commands come before anything can refuse the load; the host takes a refused module's commands
    // away with it.
    RegisterParcelCommands(parcelmodule::Instance());
    // A refusal here leaves nothing but the commands registered, so no later step has to be
    // undone.
    if (!isModuleLoaded(_T("base.arx"))) return AcRx::kRetError;
    acrxRegisterService(PARCEL_SERVICE_NAME);
    RegisterCreationDialogs(parcelmodule::Instance());
    RegisterEditDialogs(parcelmodule::Instance());
    RegisterParcelSettingsResources(parcelmodule::Instance());
    CFgfhDlg::RegisterTemplate(parcelmodule::Instance());
    // cmdDivisionSymbols does its work through this pointer, which unloading sets back to null.
    SetDivisionSymbolsBody(PlaceDivisionSymbols);
    acedRegisterFilterWinMsg(ParcelFilterWinMsg);
    SetUpCurrentDocument();
    parcelmodule::CreateDocumentReactor();
    return AcRx::kRetOK;
}

AcRx::AppRetCode ParcelApp::On_kUnloadAppMsg(void*)
{
    RemoveParcelCommands();
    SetDivisionSymbolsBody(nullptr);
    parcelmodule::CloseDialogs();
    acedRemoveFilterWinMsg(ParcelFilterWinMsg);
    parcelmodule::DeleteDocumentReactor();
    win::UnregisterResources(parcelmodule::Instance());
    // Left registered, the service object would outlive the module that made it.
    delete acrxServiceDictionary->remove(PARCEL_SERVICE_NAME);
    return AcRx::kRetOK;
}
