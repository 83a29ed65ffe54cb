#pragma once
// The network's links: a road's ends carry a left and a right link to a neighbour road with a corner radius and
// an arc flag each, and a joint radius for the end that runs on into one neighbour. Corners are numbered 0
// start-left, 1 start-right, 2 end-left, 3 end-right; left and right as seen from the end looking into the
// road, so the left edges carry corners 0 and 3 and the right edges corners 1 and 2. The operations open one
// road at a time and close it before opening the next; a link between two roads is made on both or on neither.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcadErrorStatus.h"
#include "ge/AcGePoint.h"

#include <memory>

class AcDbCurve;
class AcDbPolyline;
class Zph_Road;

// A road end or path this close to a point meets the network there.
inline constexpr double RoadNodeTolerance = 20.0;
namespace streetnet {
// Paths that do not intersect still cross when an end of one is this close to the other.
inline constexpr double kNearTouch = 2.0;
// Ends this close to each other share a node.
inline constexpr double kCoincidentEnds = 1e-6;
// Crossings of one pair of paths this close to each other count once.
inline constexpr double kDuplicateCrossing = 1e-4;
// Directions that differ by no more than this (radians) continue straight.
inline constexpr double kStraightContinuation = 1e-5;
// The corner radius re-linking and breaking at crossings pass on.
inline constexpr double kDefaultCornerRadius = 15.0;
}  // namespace streetnet

// A road's four links, radii and arc flags in corner order, and its start and end joint radii.
struct RoadEnds {
    AcDbObjectId link[4];
    double radius[4] = {0, 0, 0, 0};
    int arc[4] = {0, 0, 0, 0};
    double joint[2] = {0, 0};
};
STREETNET_EXPORT void ReadRoadEnds(const Zph_Road* pRoad, RoadEnds& ends);
STREETNET_EXPORT void WriteRoadEnds(Zph_Road* pRoad, const RoadEnds& ends);
// The corner index of the left or right link of the start (atStart non-zero) or the end.
inline int LeftCorner(int atStart) { return atStart ? 0 : 2; }
inline int RightCorner(int atStart) { return atStart ? 1 : 3; }

// Accessor-level operations.
STREETNET_EXPORT int GetRoadNeighbourIds(const Zph_Road* pRoad, AcDbObjectId& startLt, AcDbObjectId& startRt,
                                         AcDbObjectId& endLt, AcDbObjectId& endRt);
STREETNET_EXPORT int GetRoadNeighbourIdsById(AcDbObjectId roadId, AcDbObjectId& startLt, AcDbObjectId& startRt,
                                             AcDbObjectId& endLt, AcDbObjectId& endRt);
STREETNET_EXPORT void GetRoadCornerRadii(const Zph_Road* pRoad, double& startLt, double& startRt, double& endLt,
                                         double& endRt);
STREETNET_EXPORT void GetRoadCornerRadiiById(AcDbObjectId roadId, double& startLt, double& startRt, double& endLt,
                                             double& endRt);
STREETNET_EXPORT void SetRoadNeighbourId(AcDbObjectId roadId, AcDbObjectId neighbourId, int corner);
STREETNET_EXPORT Acad::ErrorStatus ReplaceNeighbourId(AcDbObjectId roadId, AcDbObjectId oldId, AcDbObjectId newId);
STREETNET_EXPORT void ReplaceNeighbourAndRadius(AcDbObjectId roadId, AcDbObjectId oldId, AcDbObjectId newId,
                                                double radius);
// Every value of the source road copied into the new road (joint radii and arc flags included).
STREETNET_EXPORT void CopyRoadProperties(Zph_Road* pNewRoad, AcDbObjectId sourceId);
STREETNET_EXPORT void ReplaceIdInArray(AcDbObjectIdArray& ids, AcDbObjectId oldId, AcDbObjectId newId);

// Joins the ends of A and B nearer to the point (the end on a tie): both links of each name the other; A's joint
// radius becomes the radius when useRadius is set, and B's the radius or A's joint radius there.
STREETNET_EXPORT void LinkRoadsEndToEnd(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius, AcGePoint3d point,
                                        int useRadius);
// Links A's left corner to B's right corner at their ends nearer to the point; with useRadius both corners get
// the radius, else B's corner takes A's.
STREETNET_EXPORT void LinkRoadsCorner(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius, AcGePoint3d point,
                                      int useRadius);
// The joint of the two roads' nearest ends, both joint radii set to the radius.
STREETNET_EXPORT void LinkRoadsEndToEndAtNearestEnds(AcDbObjectId& roadA, AcDbObjectId& roadB, double radius);
// The corner of the two roads' nearest ends (put into counter-clockwise order first when orderByTurn is set),
// both corners with the radius.
STREETNET_EXPORT void LinkRoadsCornerAtNearestEnds(AcDbObjectId roadA, AcDbObjectId roadB, int orderByTurn,
                                                   double radius);
// B's joint radius at its joint with A becomes A's there.
STREETNET_EXPORT void SyncJointRadius(AcDbObjectId roadA, AcDbObjectId roadB);
// The road's joint radius at an end joined to the neighbour, else each corner linked to it, becomes the radius.
STREETNET_EXPORT void SetCornerRadiusToNeighbour(AcDbObjectId roadId, AcDbObjectId neighbourId, double radius);
STREETNET_EXPORT void SetCornerArcToNeighbour(AcDbObjectId roadId, AcDbObjectId neighbourId, int arcFlag);
// Every linked corner of every road of the drawing gets the arc flag.
STREETNET_EXPORT void SetAllCornersArc(int arcFlag);

// The corner radius for two road widths from the settings' radius table (rows walked last to first); 0 with the
// radius unchanged when the table is empty.
STREETNET_EXPORT int LookupCrossRadius(double width1, double width2, double& radius);
// The distance between the road's two outer sidewalk edges; 0 when it cannot be opened.
STREETNET_EXPORT int GetRoadOuterWidth(AcDbObjectId roadId, double& width);
STREETNET_EXPORT int LookupCrossRadiusForRoads(AcDbObjectId roadA, AcDbObjectId roadB, double& radius);

// The pair of ends of the two curves nearest to each other (ties keep the earlier pair of start–start,
// start–end, end–end, end–start); answers 1.
STREETNET_EXPORT int FindNearestEnds(const AcDbCurve* pA, const AcDbCurve* pB, int& aAtStart, int& bAtStart);
// The plan angle (0 to 2π) of the direction into the curve at its end nearer to the point (the end on a tie).
STREETNET_EXPORT void GetEndDirectionAngle(const AcDbCurve* pCurve, AcGePoint3d point, double& angle);

// Every road ("VX_ROAD") of the working drawing, in creation order.
STREETNET_EXPORT void SelectAllRoads(AcDbObjectIdArray& ids);
// The roads of a selection of the mode ("X" all, "I" the pick-first set, "P" the previous one), in its order.
void SelectRoads(const wchar_t* mode, AcDbObjectIdArray& ids);
// A copy of the road's centre path; null when the road cannot be opened or its path has fewer than two vertices
// or no length (such roads take no part in the network).
STREETNET_EXPORT std::unique_ptr<AcDbCurve> RoadPathCopy(AcDbObjectId roadId);
