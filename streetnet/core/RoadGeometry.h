#pragma once
// Geometry the road entities build on: offsets away from large coordinates, the turn test at a node, the
// distances of a curve's ends along a path, arcs as two-vertex polylines, the edge-type tags and the belt
// openings. No editor or window includes.
#include "StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

#include <cmath>
#include <vector>

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;

namespace streetnet {
// π as the road code computes it wherever an angle needs it.
inline const double kPi = 4.0 * std::atan(1.0);
// The extended-data application that tags the road's drawn pieces with their edge type.
inline constexpr const wchar_t* kBxTypeApp = L"类型";
}  // namespace streetnet

// Appends the offset curves of the polyline at the signed distance (positive: right of travel) to the array;
// nothing for |d| < 0.0001 or a polyline shorter than 0.001. The offset is taken near the origin and moved back.
STREETNET_EXPORT void dist_pl_offset(const AcDbPolyline* pPline, double dist, AcDbVoidPtrArray& curves);

// Tags the entity with the edge type (extended data "类型", one 1070 item); answers 1.
STREETNET_EXPORT int SetBxType(AcDbEntity* pEnt, int type);
// The edge type of the entity: 1 with the type, or 0 (type untouched) without the tag.
int GetBxType(const AcDbEntity* pEnt, int& type);

// 1 when the counter-clockwise angle from A's direction into itself to B's is at most π; each curve is taken at
// its start (flag non-zero) or its end. 0 for a null curve.
STREETNET_EXPORT int JudgePlineIsAngle(const AcDbCurve* pA, const AcDbCurve* pB, int aAtStart, int bAtStart);

// The shorter arc from start to end about the centre, put into the polyline as two vertices.
void BuildArcPolyline(AcGePoint3d start, AcGePoint3d end, AcGePoint3d center, AcDbPolyline* pPline);

// Adds the opening (start, end) to a list of sorted, disjoint pairs: one that overlaps or lies inside others
// merges with them, any other goes to its sorted place.
void AddOpening(std::vector<double>& openings, double start, double end);
