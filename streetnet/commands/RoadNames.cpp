/*
 * Hangs one label on the joined centre paths of the picked roads. The command takes the texts from
 * a dialog and the roads from a selection, then passes both to AddRoadNameAlong. That function
 * merges the paths into the first road's polyline, cuts a stretch out of it and gives the stretch
 * to the label. The shared g_Optbook flag keeps reactors off while the label is added.
 */
#include "streetnet/commands/RoadNames.h"

#include "streetnet/commands/CommandInput.h"

#include <memory>

#include "streetnet/module/StreetnetResources.h"
#include "base/curve/PlineCleanup.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbPolylines.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/VORoadName.h"
#include "sys/Crt.h"
#include "streetnet/ui/RoadNameDlg.h"

namespace {

// The road's centre path as a polyline of its own, null when it has none.
AcDbPolyline* PathOf(AcDbObjectId road)
{
    AcDbCurve* pCurve = nullptr;
    if (!dist_road_getCntPath(road, pCurve) || pCurve == nullptr) return nullptr;
    // The caller owns the polyline returned and must delete it; a curve of another class is
    // deleted here.
    if (AcDbPolyline* pPline = AcDbPolyline::cast(pCurve)) return pPline;
    delete pCurve;
    return nullptr;
}

}  // namespace

AcDbObjectId AddRoadNameAlong(const AcDbObjectIdArray& roads, const CString& name, const CString& height,
                              const CString& style, const CString& offset, int along)
{
    if (roads.isEmpty()) return AcDbObjectId();
    // The first road must have a path, while later roads without one are skipped.
    AcDbPolyline* pJoined = PathOf(roads[0]);
    if (pJoined == nullptr) return AcDbObjectId();
    for (int i = 1; i < roads.length(); ++i) {
        std::unique_ptr<AcDbPolyline> pNext(PathOf(roads[i]));
        if (pNext) dist_pl_hb(pJoined, pNext.get(), 0.001);
    }
    double endParam = 0.0, length = 0.0;
    AcGePoint3d a, b;
    AcDbPolyline* pStretch = nullptr;
    // The chain stops at the first failure, leaving no label. A joined length of 200 gives cut
    // points at 20 and 180.
    const bool cut = pJoined->getEndParam(endParam) == Acad::eOk &&
                     pJoined->getDistAtParam(endParam, length) == Acad::eOk &&
                     pJoined->getPointAtDist(0.1 * length, a) == Acad::eOk &&
                     pJoined->getPointAtDist(0.9 * length, b) == Acad::eOk &&
                     dist_pl_getsubpl(pJoined, a, b, pStretch, 0) && pStretch;
    AcDbObjectId id;
    if (cut) {
        VORoadName* pLabel = new VORoadName();
        pLabel->set(pStretch, _tstof(height), name, style);
        pLabel->setScale(_tstof(g_Optbook.drawScale));
        pLabel->setAlongRoad(along);
        pLabel->setDOffsetDist(_tstof(offset));
        // Once added, the label belongs to the database, so it is deleted only on failure.
        if (!AddEntToDb(pLabel, id)) delete pLabel;
    }
    delete pStretch;
    delete pJoined;
    return id;
}

void cmdPlotRoadNames()
{
    CLayer layer(L"道路", L"道路名称", 1);
    CRoadNameDlg dialog;
    {
        StreetnetResourceScope resources;
        if (dialog.DoModal() != IDOK) return;
    }
    int rc = RTNORM;
    const AcDbObjectIdArray roads = SelectWithPrompt(L"\n连续选择道路中线:", L"VX_ROAD", rc);
    if (rc != RTNORM) {
        acutPrintf(L"\n选择实体错误!");
        return;
    }
    g_Optbook.reactorsEnabled = 0;
    AddRoadNameAlong(roads, dialog.m_strName, dialog.m_strHeight, dialog.m_strStyle, dialog.m_strOffset,
                     dialog.m_bAlong ? 1 : 0);
    g_Optbook.reactorsEnabled = 1;
}
