#include "commands/BusBays.h"

#include <memory>

#include "ui/StreetnetResources.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "core/RoadGeometry.h"
#include "db/AcDbAds.h"
#include "db/AcDbCurve.h"
#include "db/AcDbOpen.h"
#include "ed/acedDisplay.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "entities/RoadQueries.h"
#include "entities/VOVOCarGang.h"
#include "entities/Zph_Road.h"
#include "sys/Crt.h"
#include "ui/CarGangDlg.h"

void DrawBusBay()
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
        if (!dist_road_getCntPath(roadId, pRaw) || pRaw == nullptr) continue;
        std::unique_ptr<AcDbCurve> pPath(pRaw);
        ads_point in = {picked.x, picked.y, picked.z}, out = {0, 0, 0};
        acdbUcs2Wcs(in, out, false);
        const AcGePoint3d pick(out[0], out[1], out[2]);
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
        if (acdbOpenObject(pRoad, roadId, AcDb::kForWrite) != Acad::eOk) continue;
        pRoad->addCg(bayId);
        pRoad->close();
    }
}

void FlipBusBays()
{
    resbuf* filter = acutBuildList(RTDXF0, L"VX_CARGANG", 0);
    const ACHAR* prompts[2] = {L"\n选择车港", L"选择错误,请重新选择!"};
    ads_name ss;
    const int rc = acedSSGet(L":$", prompts, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    AcDbObjectIdArray bays;
    SSToIds(ss, bays);
    acedSSFree(ss);
    for (const AcDbObjectId& id : bays) {
        VOVOCarGang* pBay = nullptr;
        if (acdbOpenObject(pBay, id, AcDb::kForWrite) != Acad::eOk) continue;
        int left = 0;
        pBay->bLeft(left);
        pBay->setBLeft(left ? 0 : 1);
        pBay->close();
    }
}
