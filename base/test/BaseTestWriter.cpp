// Test plug-in: writes records on the model-space block and a hand-over value into g_Optbook, and shows
// what base offers every plug-in (installation root, system variables, loaded applications).
#include "base/test/BaseTestPlugin.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/util/HostWrappers.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"

namespace {

void WriteRecords()
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    CDkData parcel;
    parcel.int1 = 40000;
    parcel.text3 = _T("R2");
    parcel.SetTo(pDb->modelSpaceId());
    CDistParcelLineDict boundary;
    boundary.ids.append(pDb->layerTableId());
    boundary.SetTo(pDb->modelSpaceId());
    g_Optbook.landUseCode = _T("B1");
    acutPrintf(L"\nWRITTEN");
}

void ShowBase()
{
    CString root;
    GetSoftPath(root);
    int cmdecho = -1;
    CAD_GetVarInt(_T("cmdecho"), cmdecho);
    acutPrintf(L"\nROOT %ls\nCMDECHO %d\nLOADED %d", root.GetString(), cmdecho, isModuleLoaded(L"BASE.ARX") ? 1 : 0);
}

// A new drawing made while CMDECHO is 1.
void NewDrawing()
{
    CAD_SetvarInt(_T("cmdecho"), 1);
    acDocManager->appContextNewDocument();
}

const TestCommand kCommands[] = {{L"K37_TWRITE", WriteRecords}, {L"K37_TSHOW", ShowBase}, {L"K37_TNEW", NewDrawing}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, 3);
}
