/*
 * Reads the positions of the POINT entities on a configured layer into a list, with one shared
 * collector serving both the natural and the design terrain.
 */
#include "soilcalc/regions/SpotHeightSets.h"

#include "base/layer/LayerParam.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "soilcalc/regions/Regions.h"

namespace {

int CollectSpotHeights(const CString& group, const CString& key, AcGePoint3dArray& points)
{
    LayerParam param;
    GetLayerParam(group, key, param);
    AcDbObjectIdArray ids;
    SelectOnLayer(_T("POINT"), param.layerName, ids);
    if (ids.length() > 2) {
        for (int i = 0; i < ids.length(); ++i) {
            AcDbPoint* pPoint = nullptr;
            if (acdbOpenObject(pPoint, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            points.append(pPoint->position());
            pPoint->close();
        }
    }
    // Judges the whole list, including points the caller had put in before: with 3 already held
    // and 2 on the layer, nothing is appended and the result is still 1.
    return points.length() >= 3 ? 1 : 0;
}

}  // namespace

int CollectNaturalSpotHeights(AcGePoint3dArray& points)
{
    return CollectSpotHeights(_T("地形"), _T("原始地形离散点"), points);
}

int CollectDesignSpotHeights(AcGePoint3dArray& points)
{
    return CollectSpotHeights(_T("土方"), _T("设计地形离散点"), points);
}
