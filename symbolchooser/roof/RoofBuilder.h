#pragma once
// The flat roof over a building outline (a closed lightweight polyline whose elevation is the building's
// base and elevation + thickness the top of its walls): a slab extruded from the outline, widened by an
// eave through the host's OFFSET, and a parapet drawn as a wide, extruded copy of the outline.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// A copy of the entity in the current space; 1, or 0 when the space cannot be opened; the open status
// when the entity cannot be opened (nothing is made then).
int CopyEntityToCurrentSpace(AcDbObjectId sourceId, AcDbObjectId& copyId);
// Lifts a lightweight polyline by its own thickness; 0 when it cannot be opened for write.
int RaisePolylineByThickness(AcDbObjectId id);
// The outline offset outwards through the host's OFFSET (side point beyond the upper right corner of its
// extents by the margin, at the height given); the new curve's id, null when the host made none.
AcDbObjectId OffsetOutline(AcDbObjectId outlineId, double distance, const ACHAR* format, double margin, double sideZ);
// The slab of thickness a over the outline widened by the eave b (plus a sixth of the wall width), and the
// parapet c above the slab (none when |c| < 1e-6), both on the layer; the ids of what it builds go into
// the list when one is given. The outline itself is left as it is.
void BuildFlatRoof(AcDbObjectId outlineId, double a, double b, double c, const CString& layer,
                   AcDbObjectIdArray* builtIds = nullptr);
