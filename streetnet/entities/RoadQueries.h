#pragma once
// The road queries other plug-ins call: copies of a road's centre path and its four edge lines. Every curve
// handed out is a new object in no drawing that the caller deletes.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"

class AcDbCurve;
class AcDbPolyline;
class Zph_Road;

// A copy of the open road's centre path; answers 1.
STREETNET_EXPORT int dist_road_getCntPath(Zph_Road* pRoad, AcDbCurve*& pCurve);
// The same after opening the road for read; 0 (pointer untouched) when the id opens as no road.
STREETNET_EXPORT int dist_road_getCntPath(AcDbObjectId roadId, AcDbCurve*& pCurve);
// The road's kerb lines and sidewalk edges made from a copy of its centre path; 0 when the road, its path or
// the edges cannot be had (the outputs are then null).
STREETNET_EXPORT int dist_road_getXcAndRx(AcDbObjectId roadId, AcDbPolyline*& pLeftXc, AcDbPolyline*& pRightXc,
                                          AcDbPolyline*& pLeftRx, AcDbPolyline*& pRightRx);
