/*
 * Places bus bays along roads and turns existing ones to the other side. Drawing reads the four
 * sizes once from a dialog and then loops over picks: the road's centre path gives the side and
 * the insertion point, and the bay and the road then record each other's object id. Flipping opens
 * only the selected bays and inverts their stored side flag.
 */
#include "streetnet/commands/BusBays.h"

#include "streetnet/commands/CommandInput.h"

#include <memory>

#include "streetnet/module/StreetnetResources.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "streetnet/core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VOVOCarGang.h"
#include "streetnet/entities/Zph_Road.h"
#include "sys/Crt.h"
#include "streetnet/ui/CarGangDlg.h"

void cmdDrawBusBay()
{
    StreetnetResourceScope resources;
    CLayer layer(L"道路", L"道路车港", 1);
    CCarGangDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    const double l1 = _tstof(dialog.m_strL1), l2 = _tstof(dialog.m_strL2), l3 = _tstof(dialog.m_strL3),
                 width = _tstof(dialog.m_strWidth);
    for (;;) {
        AcDbObjectId roadId;
        AcGePoint3d picked;
        if (SelectEnt1(roadId, L"\n选择道路", picked, L"", L"") != RTNORM) return;
        AcDbCurve* pRaw = nullptr;
        // A picked entity that yields no centre path only leads to the next prompt; ending the
        // pick is what leaves the command.
        if (!dist_road_getCntPath(roadId, pRaw) || pRaw == nullptr) continue;
        std::unique_ptr<AcDbCurve> pPath(pRaw);
        const ads_point in = {picked.x, picked.y, picked.z};
        // The pick arrives in user coordinates, while the path is measured in world coordinates.
        const AcGePoint3d pick = UcsToWorld(in);
        int left = 0;
        AcGePoint3d insert;
        if (!IsPointLeftOfCurve(pPath.get(), pick, left) || pPath->getClosestPointTo(pick, insert, false) != Acad::eOk)
            return;
        pPath.reset();
        VOVOCarGang* pBay = new VOVOCarGang();
        pBay->set(insert, l1, l2, l3, width);
        pBay->setBLeft(left);
        pBay->setRoadId(roadId);
        AcDbObjectId bayId;
        if (!AddEntToDb(pBay, bayId)) {
            delete pBay;
            return;
        }
        Zph_Road* pRoad = nullptr;
        // The bay must be in the drawing first, because the road refers to it by the id that
        // AddEntToDb hands out.
        if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) continue;
        pRoad->addCg(bayId);
        pRoad->close();
    }
}

void cmdFlipBusBays()
{
    int rc = RTNORM;
    const AcDbObjectIdArray bays = SelectWithPrompt(L"\n选择车港", L"VX_CARGANG", rc);
    // After a cancelled selection the array is empty, so rc needs no test.
    for (const AcDbObjectId& id : bays) {
        VOVOCarGang* pBay = nullptr;
        if (acdbOpenObject(pBay, id, AcDb::kForWrite) != Acad::eOk) continue;
        int left = 0;
        pBay->bLeft(left);
        pBay->setBLeft(left ? 0 : 1);
        pBay->close();
    }
}
