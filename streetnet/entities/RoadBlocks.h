#pragma once
// Blocks along a road's carriageway edges (street trees): one row on each side at a spacing, each block scaled
// to a given width and turned by a given angle.
#include "streetnet/StreetnetExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// Moves the vertex list sideways segment by segment (left of travel with toLeft set): straight segments along
// their normal, arcs about their own centre; at an inner vertex only the next segment's offset start stays.
STREETNET_EXPORT void OffsetVertexList(AcGePoint3dArray& points, AcGeDoubleArray& bulges, int toLeft, double distance);
// A reference of the block every spacing along the curve from its start (none at its end), in the current
// space; empty for a spacing of zero or less.
STREETNET_EXPORT AcDbObjectIdArray InsertBlocksAlongCurve(AcDbObjectId curveId, AcDbObjectId blockId, double spacing,
                                                          double scale, double rotation);
// Rows of the block at the distance outside both carriageway edges of the drawn road (with half of each corner
// arc), scaled so that the block is the diameter wide; 0 when refused (no block, a spacing of zero or less, a
// block without width), else 1.
STREETNET_EXPORT int PlaceBlocksAlongRoad(AcDbObjectId roadId, AcDbObjectId blockId, double spacing, double distance,
                                          double diameter, double rotation);
