// streetnet's load and unload: the road classes, the service and, as they come, the command table, the
// reactors and the double-click filter.
#include "base/module/PluginEntry.h"
#include "streetnet/network/RoadReactors.h"
#include "streetnet/app/StreetnetCommands.h"
#include "streetnet/module/StreetnetModule.h"
#include "streetnet/network/RoadIndex.h"

#include "base/util/HostWrappers.h"
#include "db/AcRxDictionary.h"
#include "ed/acedads.h"
#include "streetnet/entities/VORoadLbk.h"
#include "streetnet/entities/VORoadName.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/VOZph_Coord.h"
#include "streetnet/entities/Zph_Road.h"
#include "streetnet/commands/RoadObjectEdit.h"
#include "ed/AcEdWinMsg.h"
#include "sys/Module.h"
#include "streetnet/ui/CarGangDlg.h"
#include "streetnet/ui/CoordSetDlg.h"
#include "streetnet/ui/CrossRadiusDlg.h"
#include "streetnet/ui/DisplayCtrlDlg.h"
#include "streetnet/ui/RoadDrawDlg.h"
#include "streetnet/ui/RoadNameDlg.h"
#include "streetnet/ui/RoadTreeDlg.h"
#include "streetnet/module/StreetnetResources.h"
#include "win/Resources.h"

#define STREETNET_SERVICE_NAME L"MYELEVDIM_DBXSERVICE"

namespace {

// The module's editor reactor, made at load and deleted at unload.
RoadEditorReactor*& EditorReactor()
{
    static RoadEditorReactor* reactor = nullptr;
    return reactor;
}

// Every open document gets its database reactor, the current one first.
void AttachDocReactors()
{
    AcApDocument* pCurrent = acDocManager->curDocument();
    GetOrCreateDocDbReactor();
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    for (; pIter && !pIter->done(); pIter->step()) {
        AcApDocument* pDoc = pIter->document();
        if (pDoc != pCurrent && DocReactors().find(pDoc) == nullptr) new RoadDbReactor(true, pDoc);
    }
    delete pIter;
}

// The road classes in load order; VOZph_Coord, VORoadName and VORoadLbk follow VOVOCarGang here.
void RegisterClasses()
{
    Zph_Road::rxInit();
    VOVOCarGang::rxInit();
    VOZph_Coord::rxInit();
    VORoadName::rxInit();
    VORoadLbk::rxInit();
    acrxBuildClassHierarchy();
}

template <class T>
void Unregister()
{
    if (AcRxClass* pClass = T::desc()) deleteAcRxClass(pClass);
    T::gpDesc = nullptr;
}

void UnregisterClasses()
{
    Unregister<Zph_Road>();
    Unregister<VOVOCarGang>();
    Unregister<VOZph_Coord>();
    Unregister<VORoadName>();
    Unregister<VORoadLbk>();
}

AcRx::AppRetCode OnLoad(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    // The command table comes before anything can refuse the load; the host takes the commands of a refused
    // module away with it.
    plugin::RegisterCommands(STREETNET_COMMAND_GROUP, kStreetnetCommands, streetnetmodule::Instance());
    if (!isModuleLoaded(L"base.arx")) return AcRx::kRetError;
    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(streetnetmodule::Instance(), path, MAX_PATH);
    CString& folder = streetnetmodule::Folder();
    folder = path;
    if (folder.IsEmpty()) {
        acutPrintf(L"\n不能得到当前的路径,程序终止!");
        return AcRx::kRetError;
    }
    folder = folder.Left(folder.ReverseFind(L'\\'));
    acrxRegisterService(STREETNET_SERVICE_NAME);
    RegisterClasses();
    RegisterCarGangResources(streetnetmodule::Instance());
    StreetnetResourceModule() = streetnetmodule::Instance();
    RegisterCrossRadiusResources(streetnetmodule::Instance());
    RegisterDisplayResources(streetnetmodule::Instance());
    RegisterRoadNameResources(streetnetmodule::Instance());
    RegisterCoordSetResources(streetnetmodule::Instance());
    RegisterRoadTreeResources(streetnetmodule::Instance());
    RegisterRoadDrawResources(streetnetmodule::Instance());
    AttachDocReactors();
    if (EditorReactor() == nullptr) EditorReactor() = new RoadEditorReactor(true);
    acedRegisterFilterWinMsg(StreetnetFilterWinMsg);
    return AcRx::kRetOK;
}

AcRx::AppRetCode OnUnload()
{
    plugin::RemoveCommands(STREETNET_COMMAND_GROUP, kStreetnetCommands);
    delete acrxServiceDictionary->remove(STREETNET_SERVICE_NAME);
    UnregisterClasses();
    win::UnregisterResources(streetnetmodule::Instance());
    delete EditorReactor();
    EditorReactor() = nullptr;
    ReleaseRoadIndexes();
    DestroyEntityHideDialog();
    acedRemoveFilterWinMsg(StreetnetFilterWinMsg);
    // The database reactors go with the module's static objects.
    return AcRx::kRetOK;
}

// The host's load and unload messages.
struct StreetnetApp {
    AcRx::AppRetCode On_kInitAppMsg(void* pkt) { return OnLoad(pkt); }
    AcRx::AppRetCode On_kUnloadAppMsg(void*) { return OnUnload(); }
};

StreetnetApp theApp;

}  // namespace

PLUGIN_DLLMAIN(streetnetmodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
