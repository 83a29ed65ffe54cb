// Test plug-in over base's block functions: brings a library block into the drawing and inserts it with
// the values of its attributes CODE and NUM.
#include "base/test/BaseTestPlugin.h"
#include "base/block/BlockFiles.h"
#include "base/block/BlockRefs.h"
#include "ed/acedads.h"

namespace {

void InsertLibraryBlock()
{
    ACHAR path[512] = {0}, name[128] = {0}, code[128] = {0}, num[128] = {0};
    ads_point pt;
    if (acedGetString(1, L"\n图库文件: ", path) != RTNORM || acedGetString(0, L"\n块名: ", name) != RTNORM ||
        acedGetPoint(nullptr, L"\n插入点: ", pt) != RTNORM || acedGetString(0, L"\nCODE: ", code) != RTNORM ||
        acedGetString(0, L"\nNUM: ", num) != RTNORM)
        return;
    AcDbObjectId blockId;
    InSertBlockFromDwgToCurDb(path, name, blockId);
    CStringArray tags, values;
    tags.Add(_T("CODE"));
    tags.Add(_T("NUM"));
    values.Add(code);
    values.Add(num);
    AcDbObjectId refId;
    InsertBlkRefByRcd(blockId, refId, AcGePoint3d(pt[0], pt[1], pt[2]), 1.0, 0.0, tags, values);
    acutPrintf(L"\nINSERTED %d", refId.isNull() ? 0 : 1);
}

const TestCommand kCommands[] = {{L"K37_TBLKINS", InsertLibraryBlock}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, 1);
}
