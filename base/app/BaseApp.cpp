#include "base/app/BaseApp.h"

#include "base/app/BaseCommands.h"
#include "base/module/BaseModule.h"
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

CBase2004App::CBase2004App() : m_unlocked(true), m_mdiAware(true) {}

AcRx::AppRetCode CBase2004App::dispatch(AcRx::AppMsgCode msg, void* pkt)
{
    switch (msg) {
        case AcRx::kInitAppMsg: return On_kInitAppMsg(pkt);
        case AcRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
        default: return AcRx::kRetOK;
    }
}

AcRx::AppRetCode CBase2004App::On_kInitAppMsg(void* pkt)
{
    if (m_unlocked) acrxUnlockApplication(pkt);
    if (m_mdiAware) acrxRegisterAppMDIAware(pkt);
    for (const BaseCommand& command : kBaseCommands)
        acedRegCmds->addCommand(BASE_COMMAND_GROUP, command.globalName, command.localName,
                                ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, command.handler, nullptr, -1,
                                basemodule::Instance());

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
    for (const BaseCommand& command : kBaseCommands) acedRegCmds->removeCmd(BASE_COMMAND_GROUP, command.globalName);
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
BOOL DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) basemodule::Instance() = instance;
    return TRUE;
}

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt) { return theApp.dispatch(msg, pkt); }
