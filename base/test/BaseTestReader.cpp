// Test plug-in: reads what the writer plug-in left on the model-space block and in g_Optbook.
#include "base/test/BaseTestPlugin.h"
#include "base/record/XDataRecords.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbDatabase.h"
#include "ed/acedads.h"

namespace {

void ReadRecords()
{
    AcDbDatabase* pDb = acdbHostApplicationServices()->workingDatabase();
    CDkData parcel;
    // What GetFrom returns is printed as the first number, which the tests expect to be 1 after a
    // write and 0 without one.
    int found = parcel.GetFrom(pDb->modelSpaceId());
    acutPrintf(L"\nPARCEL %d %d %ls", found, parcel.int1, parcel.text3.GetString());
    CDistParcelLineDict boundary;
    found = boundary.GetFrom(pDb->modelSpaceId());
    // The length is tested first, so ids[0] is not read from an empty list. The last number is 1
    // only for a single id equal to this drawing's own layer table.
    acutPrintf(L"\nBOUNDARY %d %d %d", found, boundary.ids.length(),
               boundary.ids.length() == 1 && boundary.ids[0] == pDb->layerTableId() ? 1 : 0);
    acutPrintf(L"\nLANDUSE %ls", g_Optbook.landUseCode.GetString());
}

const TestCommand kCommands[] = {{L"K37_TREAD", ReadRecords}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, 1);
}
