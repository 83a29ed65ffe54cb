// LLTJ: the statistics of the hedges, read from the record each hedge outline carries.
#include "base/layer/LayerParam.h"
#include "base/record/XDataRecords.h"
#include "db/AcDbAds.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/core/GreenLayers.h"

// Adds up the records of the selected lightweight polylines on the hedge layer. The area comes
// from the stored length and width, not from the outline's geometry.
void cmdHedgeStatistics()
{
    LayerParam param;
    GetLayerParam(greenlayers::kGroup, greenlayers::kHedge, param);
    resbuf* filter = acutBuildList(RTDXF0, _T("LWPOLYLINE"), 8, param.layerName.GetString(), RTNONE);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) return;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    int count = 0;
    double totalLength = 0, totalArea = 0;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        if (acedSSName(ss, i, e) != RTNORM || acdbGetObjectId(id, e) != Acad::eOk) continue;
        CLlData data;
        // Polylines on the layer without a readable record are left out, so the count can be below
        // the selection's size.
        if (!data.GetFrom(id)) continue;
        ++count;
        totalLength += data.real1;
        totalArea += data.real1 * data.real2;
    }
    acedSSFree(ss);
    // Guards the division below. The mean width is weighted by length: hedges of 10 × 1 and 30 × 2
    // give 70 / 40 = 1.75.
    if (count == 0 || totalLength <= 0) return;
    acutPrintf(_T("\n绿篱统计数据为:%d段有效绿篱: 总长度：%0.3f, 平均宽度:%0.3f, 总面积:%0.3f"), count, totalLength,
               totalArea / totalLength, totalArea);
}
