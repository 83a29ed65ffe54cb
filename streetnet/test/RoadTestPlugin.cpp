// Test plug-in over streetnet's exports: turns a picked polyline into a road of a board type, puts a bus bay
// on a picked road, and lists the roads and bays of the drawing.
#include "base/test/BaseTestPlugin.h"
#include "base/entity/EntityOps.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSymbolTables.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "entities/VOVOCarGang.h"
#include "entities/Zph_Road.h"

namespace {

bool PickEntity(const wchar_t* prompt, AcDbObjectId& id)
{
    ads_name name;
    ads_point pt;
    return acedEntSel(prompt, name, pt) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
}

void MakeRoad()
{
    int board = 0;
    AcDbObjectId plineId;
    if (acedGetInt(L"\n板块类型: ", &board) != RTNORM || !PickEntity(L"\n选择多义线: ", plineId)) return;
    AcDbPolyline* pPline = nullptr;
    if (acdbOpenObject(pPline, plineId, AcDb::kForWrite) != Acad::eOk) return;
    Zph_Road* pRoad = new Zph_Road();
    pRoad->set(pPline);
    pRoad->setNBoardType(Adesk::UInt16(board));
    pPline->erase();
    pPline->close();
    AcDbObjectId roadId;
    if (!AddEntToDb(pRoad, roadId)) delete pRoad;
}

void MakeBay()
{
    AcDbObjectId roadId;
    ads_point at;
    int left = 1;
    if (!PickEntity(L"\n选择道路: ", roadId) || acedGetPoint(nullptr, L"\n插入点: ", at) != RTNORM ||
        acedGetInt(L"\n左侧(1)/右侧(0): ", &left) != RTNORM)
        return;
    VOVOCarGang* pBay = new VOVOCarGang();
    pBay->set(AcGePoint3d(at[0], at[1], at[2]), 5.0, 10.0, 5.0, 3.0);
    pBay->setBLeft(left);
    pBay->setRoadIdNew(roadId);
    AcDbObjectId bayId;
    if (!AddEntToDb(pBay, bayId)) {
        delete pBay;
        return;
    }
    AcDbObjectPointer<Zph_Road> road(roadId, AcDb::kForWrite);
    if (road.openStatus() == Acad::eOk) road->addCg(bayId);
}

CString HandleOf(AcDbObjectId id)
{
    ACHAR text[32] = L"-";
    if (!id.isNull()) id.handle().getIntoAsciiBuffer(text);
    return text;
}

void ListRoad(Zph_Road* pRoad)
{
    Adesk::UInt16 board = 0;
    double lane = 0, margin = 0, radius = 0;
    int startExtend = 0, endExtend = 0;
    pRoad->nBoardType(board);
    pRoad->dLeftJdcWidth(lane);
    pRoad->dLeftHxWidth(margin);
    pRoad->dStartLtRadius(radius);
    pRoad->getStartExtend(startExtend);
    pRoad->getEndExtend(endExtend);
    AcDbObjectIdArray bays;
    pRoad->getCg(bays);
    AcDbPolyline path;
    pRoad->getPathLine(path);
    CString verts;
    for (unsigned int i = 0; i < path.numVerts(); ++i) {
        AcGePoint2d pt;
        path.getPointAt(i, pt);
        CString one;
        one.Format(L" %g,%g", pt.x, pt.y);
        verts += one;
    }
    acutPrintf(L"\nROAD %ls board=%d lane=%g margin=%g radius=%g ext=%d/%d bays=%d path=%ls",
               HandleOf(pRoad->objectId()).GetString(), int(board), lane, margin, radius, startExtend, endExtend,
               bays.length(), verts.GetString());
}

void ListBay(VOVOCarGang* pBay)
{
    AcGePoint3d at;
    double l1, l2, l3, w;
    pBay->get(at, l1, l2, l3, w);
    AcDbObjectId roadId;
    pBay->roadId(roadId);
    int left = 0;
    pBay->bLeft(left);
    acutPrintf(L"\nBAY %ls road=%ls left=%d at=%g,%g w=%g", HandleOf(pBay->objectId()).GetString(),
               HandleOf(roadId).GetString(), left, at.x, at.y, w);
}

void ListRoads()
{
    AcDbBlockTableRecord* pSpace = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (acdbOpenObject(pSpace, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* pIter = nullptr;
    pSpace->newIterator(pIter);
    for (; !pIter->done(); pIter->step()) {
        AcDbEntity* pEnt = nullptr;
        if (pIter->getEntity(pEnt, AcDb::kForRead) != Acad::eOk) continue;
        if (Zph_Road* pRoad = Zph_Road::cast(pEnt))
            ListRoad(pRoad);
        else if (VOVOCarGang* pBay = VOVOCarGang::cast(pEnt))
            ListBay(pBay);
        pEnt->close();
    }
    delete pIter;
    pSpace->close();
}

const TestCommand kCommands[] = {
    {L"K37_TROAD", MakeRoad},
    {L"K37_TBAY", MakeBay},
    {L"K37_TLIST", ListRoads},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
    return RunTestPlugin(msg, appId, kCommands, int(sizeof kCommands / sizeof kCommands[0]));
}
