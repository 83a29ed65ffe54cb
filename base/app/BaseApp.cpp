#include "base/app/BaseApp.h"

#include "base/app/BaseCommands.h"
#include "base/module/BaseModule.h"
#include "base/module/PluginEntry.h"
#include "base/app/DocManagerReactor.h"
#include "base/dict/TextStyle.h"
#include "base/entities/AsdkCurveText.h"
#include "base/entities/DistBuilding.h"
#include "base/ui/JdfxxDlg.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcRxDictionary.h"
#include "ed/acedads.h"
#include "sys/Module.h"

#include <new>

#define BASE_SERVICE_NAME _T("BASE_DBXSERVICE")

static CBase2004App theApp;

AcRx::AppRetCode CBase2004App::On_kInitAppMsg(void* pkt)
{
    plugin::UnlockAndRegisterMdiAware(pkt);
    plugin::RegisterCommands(BASE_COMMAND_GROUP, kBaseCommands, basemodule::Instance());

    ACHAR path[MAX_PATH] = {0};
    GetModuleFileName(basemodule::Instance(), path, MAX_PATH);
    CString& folder = basemodule::Folder();
    folder = path;
    if (folder.IsEmpty()) {
        acutPrintf(_T("\n不能得到当前的路径,程序终止!"));
        return AcRx::kRetError;
    }
    folder = folder.Left(folder.ReverseFind(_T('\\')));

    initBaseApplication();
    return AcRx::kRetOK;
}

AcRx::AppRetCode CBase2004App::On_kUnloadAppMsg(void*)
{
    plugin::RemoveCommands(BASE_COMMAND_GROUP, kBaseCommands);
    termBaseApplication();
    return AcRx::kRetOK;
}

// No step can refuse the load: each one runs whatever the earlier ones achieved.
void initBaseApplication()
{
    g_Optbook.Init();
    CAD_SetvarInt(_T("cmdecho"), 0);
    CreateSuiteTextStyle();
    basemodule::DocReactor() = new (std::nothrow) AsdkDocManagerReactor(true);
    acrxRegisterService(BASE_SERVICE_NAME);
    // The entity classes come last: AsdkCurveText, then DistBuilding.
    AsdkCurveText::rxInit();
    DistBuilding::rxInit();
    acrxBuildClassHierarchy();
}

void termBaseApplication()
{
    delete acrxServiceDictionary->remove(BASE_SERVICE_NAME);
    // The runtime classes go, AsdkCurveText's first; their live objects become proxies.
    deleteAcRxClass(AsdkCurveText::desc());
    AsdkCurveText::gpDesc = nullptr;
    deleteAcRxClass(DistBuilding::desc());
    DistBuilding::gpDesc = nullptr;
    DestroyJdfxxDialog();
    delete basemodule::DocReactor();
    basemodule::DocReactor() = nullptr;
}

// The host maps the module, hands it its instance handle, then sends the application messages.
PLUGIN_DLLMAIN(basemodule::Instance())
PLUGIN_ENTRY_POINT(theApp)
