/*
 * Opens a road by id, copies its centre path to the heap and, for the edge query, has the road
 * build kerb and sidewalk lines from that copy. An open that succeeds here is paired with a close
 * before the function returns.
 */
#include "streetnet/entities/RoadQueries.h"

#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "streetnet/entities/Zph_Road.h"

int dist_road_getCntPath(Zph_Road* pRoad, AcDbCurve*& pCurve)
{
    AcDbPolyline path;
    pRoad->getPathLine(path);
    // The clone outlives the local path, which is destroyed on return.
    pCurve = static_cast<AcDbCurve*>(path.clone());
    return 1;
}

int dist_road_getCntPath(AcDbObjectId roadId, AcDbCurve*& pCurve)
{
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) return 0;
    dist_road_getCntPath(pRoad, pCurve);
    pRoad->close();
    return 1;
}

int dist_road_getXcAndRx(AcDbObjectId roadId, AcDbPolyline*& pLeftXc, AcDbPolyline*& pRightXc, AcDbPolyline*& pLeftRx,
                         AcDbPolyline*& pRightRx)
{
    AcDbCurve* pPath = nullptr;
    if (!dist_road_getCntPath(roadId, pPath)) return 0;
    Zph_Road* pRoad = nullptr;
    if (acdbOpenObject(pRoad, roadId, AcDb::kForRead) != Acad::eOk) {
        delete pPath;
        return 0;
    }
    // A failed edge construction answers 0, so no caller offsets an edge that is not there.
    const int made = pRoad->GetXcAndRx(AcDbPolyline::cast(pPath), pLeftXc, pRightXc, pLeftRx, pRightRx);
    pRoad->close();
    // The path copy only feeds the construction, so it is freed whatever the result.
    delete pPath;
    return made;
}
