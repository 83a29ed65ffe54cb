#pragma once
// The building blocks of corner fillets: the fillet arc between two curves' ends, cutting a polyline at a
// point or at a crossing, and the counter-clockwise order of two curves meeting at a node. Curves are the
// host's lightweight polylines in the XY plane; an end is named by a flag, 1 the start, 0 the end.
#include "streetnet/StreetnetExport.h"
#include "ge/AcGePoint.h"

class AcDbCurve;
class AcDbPolyline;

// The fillet of radius r between the f1 end of c1 and the f2 end of c2: the arc (vertex 0 at p1 on c1 with the
// arc's bulge, vertex 1 at p2 on c2) appended to arc; 1 when built, 0 with the outputs untouched.
STREETNET_EXPORT int GetArc(const AcDbPolyline* c1, const AcDbPolyline* c2, int f1, int f2, AcDbPolyline* arc,
                            AcGePoint3d& p1, AcGePoint3d& p2, double r);
// Cuts the polyline in place at its point closest to pt, keeping the part towards its end (keepEnd 1) or its
// start (0); 1 when cut, 0 when it stays as it was.
STREETNET_EXPORT int MendCurveByPt(AcDbPolyline*& pl, AcGePoint3d pt, int keepEnd);
// Ends the line at its one crossing with the cutter, keeping the part away from the named end (extending the
// line to the crossing when it stops short); 0 without a cutter or a single crossing.
int CutLineAtCurve(AcDbPolyline*& line, const AcDbCurve* cutter, int atStart);
// Puts two curves meeting at a node into counter-clockwise order (B at most a half turn from A), exchanging
// them with their end flags when needed.
void OrderEdgesByTurn(AcDbPolyline*& a, AcDbPolyline*& b, int& aAtStart, int& bAtStart, int& swapped);
// Moves the named end vertex of the polyline to the point (at the end: appended when the point is off it).
void ExtendPlineTo(AcDbPolyline* pl, const AcGePoint3d& pt, int atStart, bool appendAtEnd);
// The fillet of radius r between the end vertices of two adjacent edges (met where their extensions cross):
// 1 with the fillet's end points and bulge, 0 when no fillet can be made, 3 when an edge is missing (outputs
// untouched but for 1).
int ComputeEdgeFillet(const AcDbPolyline* pA, const AcDbPolyline* pB, double radius, AcGePoint3d& p1, AcGePoint3d& p2,
                      double& bulge);
