#pragma once
// Parcels merged, split and deleted with their graph kept whole.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "parcel/core/HatchRules.h"

class AcDbPolyline;

// The innermost (smallest) closed polyline of the boundary layer that holds the point; null when none.
AcDbObjectId FindParcelBoundaryAt(const AcGePoint3d& point);
// Erases the boundary with its labels (and their indicator-table blocks) and hatches; the islands stay, and
// lose the erased labels from their "地块边界" records.
void DeleteParcel(AcDbObjectId boundaryId);
// The target takes the source curve's vertices and bulges, keeping its identity, layer and records.
void CopyOutline(AcDbObjectId targetId, AcDbObjectId sourceId);
// The union of the two outlines into a (changed in place) when they share a vertex and unite into one
// piece; 1 when done, else 0 with a unchanged.
int MergeBoundaries(AcDbObjectId a, AcDbObjectId b);
// Splits the boundary along the cutting polyline crossing it exactly twice with the middle of the crossing
// part inside: two new closed boundaries (each with a copy of the old "边界关联" record); 1 when split.
int SplitBoundary(AcDbObjectId boundaryId, const AcDbPolyline* pCut, AcDbObjectId& first, AcDbObjectId& second);
// K37_DKFG's split of every parcel of the labels whose boundary the cutting line crosses (parts labelled and
// filled as the parcel was); the number of parcels split.
int SplitParcelsAlong(const AcDbObjectIdArray& labels, const AcDbPolyline* pCut);
// A label of the old label's block and values inside the new boundary, tied to it and to the islands
// that lie within it.
AcDbObjectId CopyLabelToPart(AcDbObjectId oldLabel, AcDbObjectId newBoundary, const AcDbObjectIdArray& islands);
// The part's fills (solid and/or pattern as the old parcel had them) over its record, as its "地块填充".
void FillPart(AcDbObjectId labelId, const ParcelFillStyle& style, bool solid, bool pattern);
