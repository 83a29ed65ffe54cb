#pragma once
// Changes to the set of roads (crossings, splitting, merging, trimming one road to another, breaking a road at
// its crossings) and the nodes: the roads meeting at a point, their order around it, linking them, and taking a
// road out of its nodes and linking it where it now lies. Every operation opens one road at a time; a split or
// merge checks that the roads it changes can be written before it changes the first.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class Zph_Road;

// Crossings, splitting and merging.
// The one point where the two roads' paths cross (or where an end of one comes within 2.0 of the other); 0 when
// they do not cross or share an end.
STREETNET_EXPORT int GetRoadCrossPoint(AcDbObjectId roadA, AcDbObjectId roadB, AcGePoint3d& point);
// Every crossing of other roads of the road's block along it, ordered by distance along the road (one entry per
// crossing point).
STREETNET_EXPORT void GetRoadCrossings(Zph_Road* pRoad, AcDbObjectIdArray& ids, AcGePoint3dArray& points);
STREETNET_EXPORT void GetRoadCrossingsById(AcDbObjectId roadId, AcDbObjectIdArray& ids, AcGePoint3dArray& points);
// Cuts the road in two at its point nearest to the point; the two new roads are joined to each other and take
// over its outer links and bays. A part shorter than the node tolerance is cut off instead (first null, second
// the road itself), as nothing is cut at an end.
STREETNET_EXPORT void SplitRoadAtPoint(AcDbObjectId roadId, AcGePoint3d point, AcDbObjectId& first,
                                       AcDbObjectId& second);
// Joins B onto A's end that meets it (B erased; A takes B's far links, radii and bays); with check set only when
// A's end is free or joined to B and the two run straight on. 1 when merged.
STREETNET_EXPORT int MergeRoads(AcDbObjectId roadA, AcDbObjectId roadB, int check);
// Pulls, cuts or extends the road's start (atStart set) or end onto the target road's path.
STREETNET_EXPORT void TrimOrExtendRoadToRoad(AcDbObjectId roadId, int atStart, AcDbObjectId targetId);
// Splits the road and every road it crosses at each crossing and links every node.
STREETNET_EXPORT void BreakRoadAtCrossings(AcDbObjectId roadId);
// Removes repeated vertices and merges collinear segments and concentric arcs of the road's path.
STREETNET_EXPORT void CleanRoadPath(AcDbObjectId roadId);

// Nodes.
// The roads of the current space with an end closer than the node tolerance to the point, in selection order.
STREETNET_EXPORT int FindRoadsEndingAtPoint(AcGePoint3d point, AcDbObjectIdArray& ids);
// The other roads of the road's block whose path passes closer than the node tolerance to the point (the first
// of them in the exclusion list left out); with two or more the road itself is appended. 1 when any.
STREETNET_EXPORT int FindRoadsTouchingPoint(AcGePoint3d point, AcDbObjectId roadId, AcDbObjectIdArray& ids,
                                            const AcDbObjectIdArray* pExclude);
// Orders the roads counter-clockwise by their direction at the end nearer to the point (ties keep their order).
STREETNET_EXPORT void SortRoadsAroundPoint(AcDbObjectIdArray& ids, AcGePoint3d point);
// Links every road ending at the point: two end to end, more each to the next counter-clockwise.
STREETNET_EXPORT void LinkRoadsAtPoint(AcGePoint3d point, double radius, int useRadius);
// Takes the open road out of the nodes at its start (0), end (1) or both (2): the neighbours it separated meet
// each other and merge where they now run straight on. The road's own links stay.
STREETNET_EXPORT void UnlinkRoadEnd(Zph_Road* pRoad, int which);
// After the road's ends moved: out of the old nodes, linked where they now lie (roads in the exclusion list are
// not joined).
STREETNET_EXPORT void RelinkRoadEnds(AcDbObjectId roadId, int which, const AcDbObjectIdArray* pExclude);
