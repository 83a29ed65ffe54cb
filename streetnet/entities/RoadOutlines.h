#pragma once
// Road outlines: the road's drawn edges closed with their corner arcs into areas (the carriageway, the whole
// road, the two sidewalk bands), and the small curve operations the road commands use with them. Outlines are
// closed by their repeated first point; the polylines are not flagged closed.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbCurve;
class AcDbPolyline;
class Zph_Road;

// The carriageway outline (between the kerb lines) and the road outline (between the sidewalk edges) of an
// open road, as new polylines; with arcMid set only the half of each corner arc next to the road. 0 with the
// outputs untouched when the road has not been drawn (no cached edges) or has no centre path.
STREETNET_EXPORT int dist_road_getfence(Zph_Road* pRoad, AcDbPolyline*& pCarriageway, AcDbPolyline*& pRoadArea,
                                        int arcMid);

// The carriageway outline and the two sidewalk bands; 0 (nothing made) without a cached left kerb line.
int BuildRoadOutline(Zph_Road* pRoad, AcDbPolyline*& pCarriageway, AcDbPolyline*& pLeftBand, AcDbPolyline*& pRightBand,
                     int arcMid);
// dist_road_getfence by id, with both outlines appended to the current space.
int BuildRoadAreaOutline(AcDbObjectId roadId, AcDbObjectId& carriagewayId, AcDbObjectId& roadAreaId, int arcMid);
// Appends the edge's vertices and bulges with its corner arcs (either may be null) to the lists.
void AppendEdgeWithCorners(const AcDbPolyline* pEdge, const AcDbPolyline* pBefore, const AcDbPolyline* pAfter,
                           AcGePoint3dArray& points, AcGeDoubleArray& bulges, int arcMid);
// Appends the road's cached edge of the type with its corner arcs (types 11·t and 11·t + 1) to the lists.
void AppendCachedEdgeWithCorners(const Zph_Road* pRoad, int type, AcGePoint3dArray& points, AcGeDoubleArray& bulges,
                                 int arcMid);
