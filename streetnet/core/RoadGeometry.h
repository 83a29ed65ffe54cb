#pragma once
// Geometry the road entities build on: offsets away from large coordinates, the turn test at a node, the
// distances of a curve's ends along a path, arcs as two-vertex polylines, the edge-type tags and the belt
// openings. No editor or window includes.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

#include <vector>

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;

namespace streetnet {
// The extended-data application that tags the road's drawn pieces with their edge type.
inline constexpr const wchar_t* kBxTypeApp = L"类型";
}  // namespace streetnet

// The length of the curve (0 when it has none).
double CurveLength(const AcDbCurve* pCurve);
// The one curve the offset of the polyline by d gives, as a polyline the caller owns; null for none, several,
// or one that is no polyline.
AcDbPolyline* SingleOffset(const AcDbPolyline* pPline, double dist);
// The direction at the curve's start (atStart non-zero) or end, pointing into the curve.
bool DirectionIntoCurve(const AcDbCurve* pCurve, int atStart, AcGeVector3d& dir);
// The counter-clockwise angle about Z from one plan direction to another, in [0, 2π).
double CcwAngle(const AcGeVector3d& from, const AcGeVector3d& to);

// Appends the offset curves of the polyline at the signed distance (positive: right of travel) to the array;
// nothing for |d| < 0.0001 or a polyline shorter than 0.001. The offset is taken near the origin and moved back.
STREETNET_EXPORT void dist_pl_offset(const AcDbPolyline* pPline, double dist, AcDbVoidPtrArray& curves);

// Tags the entity with the edge type (extended data "类型", one 1070 item); answers 1.
STREETNET_EXPORT int SetBxType(AcDbEntity* pEnt, int type);
// The edge type of the entity: 1 with the type, or 0 (type untouched) without the tag.
STREETNET_EXPORT int GetBxType(const AcDbEntity* pEnt, int& type);

// 1 when the counter-clockwise angle from A's direction into itself to B's is at most π; each curve is taken at
// its start (flag non-zero) or its end. 0 for a null curve.
STREETNET_EXPORT int JudgePlineIsAngle(const AcDbCurve* pA, const AcDbCurve* pB, int aAtStart, int bAtStart);

// The shorter arc from start to end about the centre, put into the polyline as two vertices.
void BuildArcPolyline(AcGePoint3d start, AcGePoint3d end, AcGePoint3d center, AcDbPolyline* pPline);

// Adds the opening (start, end) to a list of sorted, disjoint pairs: one that overlaps or lies inside others
// merges with them, any other goes to its sorted place.
void AddOpening(std::vector<double>& openings, double start, double end);

// Reorders the points by their distance along the curve (equal distances keep their order); points without a
// distance on the curve are dropped.
void SortPtsAlongCurve(const AcDbCurve* pCurve, AcGePoint3dArray& points);

// The point at half the two-vertex arc polyline's length and the bulge of each half; an arc with
// |bulge| < 1e-4 is taken as straight (the chord's middle, half bulge 0).
void GetArcMidAndHalfBulge(const AcDbPolyline* pArc, AcGePoint3d& mid, double& halfBulge);
// 1 with left set to 1 when the point lies left of the curve at its closest point (0: right); 0 when the curve
// has no closest point.
int IsPointLeftOfCurve(const AcDbCurve* pCurve, const AcGePoint3d& point, int& left);
// 1 with the index of the segment holding the point's closest point (a point at an inner vertex belongs to the
// segment starting there); 0 at the last vertex or without a closest point.
int GetSegmentIndexAtPoint(const AcDbPolyline* pPline, const AcGePoint3d& point, int& index);
