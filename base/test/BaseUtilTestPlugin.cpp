// Test plug-in over base's drawing utilities: writes and shows the drawing parameters, switches between open
// drawings, and draws on a configured layer made current for its command alone.
#include "base/test/BaseTestPlugin.h"
#include "base/entity/EntityOps.h"
#include "base/layer/DistLayer.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "ed/AcApDocManager.h"
#include "ed/acedads.h"

#include <cstdlib>

namespace {

// Text height and label decimals of the current drawing, written with WriteXtcs.
void SetParameters()
{
    ACHAR height[64] = {0};
    int decimals = 0;
    if (acedGetString(0, L"\n文字高度: ", height) != RTNORM || acedGetInt(L"\n标注位数: ", &decimals) != RTNORM) return;
    g_Optbook.textHeight = height;
    g_Optbook.dimDecimals = decimals;
    g_Optbook.WriteXtcs();
}

void ShowParameters()
{
    acutPrintf(L"\nXTCS %ls %ls %d", g_Optbook.textHeight.GetString(), g_Optbook.drawScale.GetString(),
               g_Optbook.dimDecimals);
}

void NewDrawing() { acDocManager->appContextNewDocument(); }

// Activates the open drawing of that number (1 = the first opened).
void SwitchDrawing()
{
    int number = 0;
    if (acedGetInt(L"\n图号: ", &number) != RTNORM) return;
    AcApDocumentIterator* pIter = acDocManager->newAcApDocumentIterator();
    for (int i = 1; !pIter->done(); pIter->step(), ++i)
        if (i == number) acDocManager->activateDocument(pIter->document());
    delete pIter;
}

void ShowCurrentLayer()
{
    CString name;
    CDistLayer::GetCurrentLayerName(name);
    acutPrintf(L"\nCLAYER %ls", name.GetString());
}

// A road red line drawn on its configured layer; the user's layer comes back when the command ends.
void DrawRoadLine()
{
    CLayer layer(_T("道路"), _T("道路红线"), 1);
    AcDbLine* pLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    pLine->setDatabaseDefaults();
    AcDbObjectId id;
    if (!AddEntToDb(pLine, id)) {
        delete pLine;
        return;
    }
    AcDbEntity* pEnt = nullptr;
    if (acdbOpenObject(pEnt, id, AcDb::kForRead) == Acad::eOk) {
        ACHAR* name = pEnt->layer();
        acutPrintf(L"\nDRAWN ON %ls", name);
        std::free(name);
        pEnt->close();
    }
}

const TestCommand kCommands[] = {{L"K37_TXSET", SetParameters},       {L"K37_TXSHOW", ShowParameters},
                                 {L"K37_TXNEW", NewDrawing},          {L"K37_TXDOC", SwitchDrawing},
                                 {L"K37_TXCLAYER", ShowCurrentLayer}, {L"K37_TXROAD", DrawRoadLine}};

}  // namespace

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, 6);
}
