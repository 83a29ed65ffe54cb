// The road land inside a site: linked into the plug-in with streetnet and into the tests with its core.
#include "base/curve/PtInRegion.h"
#include "building/site/Selections.h"
#include "building/site/SiteFigures.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/RoadOutlines.h"
#include "streetnet/entities/RoadQueries.h"
#include "streetnet/entities/Zph_Road.h"

// Adds up the outline areas of the VX_ROAD entities whose path starts and ends inside the
// boundary. Such a road counts with its whole outline, even where it bends outside between its
// ends; one with a single end inside adds nothing.
void SumRoadArea(AcDbObjectId boundaryId, double& area)
{
    area = 0;
    AcDbObjectIdArray ids;
    SelectWholeDrawing(_T("VX_ROAD"), CString(), ids);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbCurve* pPath = nullptr;
        AcDbPolyline *pCarriageway = nullptr, *pOutline = nullptr;
        {
            // The inner scope closes the road as soon as its curves are fetched, before the
            // boundary tests run.
            AcDbObjectPointer<Zph_Road> road(ids[i], AcDb::kForRead);
            if (road.openStatus() != Acad::eOk) continue;
            dist_road_getCntPath(road.object(), pPath);
            dist_road_getfence(road.object(), pCarriageway, pOutline, 1);
        }
        if (pPath) {
            AcGePoint3d start, end;
            pPath->getStartPoint(start);
            pPath->getEndPoint(end);
            double a = 0;
            if (pOutline && PtInEntity(start, boundaryId) && PtInEntity(end, boundaryId) &&
                pOutline->getArea(a) == Acad::eOk)
                area += a;
        }
        // The fetched curves are owned here and freed for each opened road, counted or not;
        // deleting a null one does nothing.
        delete pPath;
        delete pCarriageway;
        delete pOutline;
    }
}
