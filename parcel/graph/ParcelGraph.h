#pragma once
// The parcel object graph: a closed boundary polyline, its label (a block reference) and its hatches,
// tied by records in their extension dictionaries. The label's "地块标注" record lists [boundary, islands…];
// each of those carries a "地块边界" record naming the label; the boundary's "地块填充" record lists the
// parcel's hatches. A parcel's area is its boundary's less its islands'.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

class ParcelBoundaryIndex;

// The object opens (it is in the drawing and not erased).
bool IsLiveObject(AcDbObjectId id);

// Reorders by decreasing area; equal areas keep their order.
void SortCurvesByArea(AcDbObjectIdArray& ids);
// Area of the first id less those of the others (ids that no longer open are skipped); false for an
// empty list or when the first cannot be read.
bool GetParcelArea(const AcDbObjectIdArray& ids, double& area);

// Ties the label to the smallest candidate holding its insertion point and to the outermost candidates
// inside that one (its islands): records both ways and the area attribute. An island already tied to
// another live label keeps that tie. 1 with the ids [boundary, islands…] appended to outIds, else 0.
int AttachParcelLabel(AcDbObjectId labelId, const ParcelBoundaryIndex& candidates, AcDbObjectIdArray& outIds);
// The same over the closed polylines of the boundary layer (the given index of them, or one read now);
// a boundary with a "地块数据" record gives the label its land use.
int AttachParcelLabelToLayer(AcDbObjectId labelId, const ParcelBoundaryIndex* pLayer = nullptr);

// A traced boundary's "地块数据" record gives the label its land use (its third text).
void TakeLandUseFromBoundary(AcDbObjectId labelId, AcDbObjectId boundaryId);

// A parcel of the land-use code on the boundary, labelled at the point, filled solid and/or with the
// pattern of its style; the label id, or null (nothing made) when the style drawing is missing or the
// label finds no boundary. A layer index given is kept current with the boundary.
AcDbObjectId CreateParcel(CString code, AcDbObjectId boundaryId, AcGePoint3d point, int solid, int pattern,
                          ParcelBoundaryIndex* pLayer = nullptr);

// True when the point lies inside a parcel boundary (a closed polyline of more than two vertices on the
// boundary layer).
bool IsInsideParcel(const AcGePoint3d& point, const ParcelBoundaryIndex& layer);

// A closed polyline (colour 1, in the current space) from the hatch's first loop, with the objects of
// that loop as its "边界关联" record; false when the loop has no objects or is no polyline loop.
bool BoundaryFromHatch(AcDbObjectId hatchId, AcDbObjectId& boundaryId);
// The boundary the hatch command finds around the point among the objects (then erased hatch); false
// when there is none.
bool TraceBoundary(const AcGePoint3d& point, const AcDbObjectIdArray& objects, AcDbObjectId& boundaryId);
// Runs "-bhatch" with the boundary set at the point (user coordinates), with the SOLID pattern first when
// solidPattern is set; the new hatch, or null.
AcDbObjectId HatchAround(const AcGePoint3d& userPoint, const AcDbObjectIdArray& objects, bool solidPattern);

// What one pick of pointslt came to.
enum class PointParcelResult { kMade, kInsideParcel, kNoArea, kNoBoundary, kNotTied };
// One pick of pointslt (the point in user and in world coordinates): unless a parcel of the index holds
// the point, the parcel of the current land use around the area the objects close there, its boundary
// added to the index; labelId is the new label when made.
PointParcelResult MakePointParcel(const AcGePoint3d& userPoint, const AcGePoint3d& worldPoint,
                                  const AcDbObjectIdArray& objects, ParcelBoundaryIndex& parcels,
                                  AcDbObjectId& labelId);
