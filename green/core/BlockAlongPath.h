#pragma once
// Blocks set along paths and replaced trees: the direction of a bulged path at a distance, a reference
// appended with given scale and rotation, and where a reference stands.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "ge/AcGeMatrix3d.h"

// The plan angle at the point P, distance d along the path of the vertices, the bulges of the segments they
// start and the cumulative distances of the vertices: the segment ending at the first vertex beyond d (the
// last when none is); straight, its direction; bulged, the tangent at P of its arc. 0 and the angle
// untouched for a path of fewer than two vertices or lists of unequal length.
int DirectionAtDistance(const AcGePoint3d& point, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges,
                        const AcGeDoubleArray& distances, double distance, double& angle);
// Appends a reference of the block to the current space: 1 with its id.
int InsertScaledRotatedBlock(AcDbObjectId blockId, const AcGePoint3d& position, const AcGeScale3d& scale,
                             double rotation, AcDbObjectId& refId);
// 1 with the position and block of a block reference; 0 when the id is none or cannot be read.
int GetReferencePlacement(AcDbObjectId refId, AcGePoint3d& position, AcDbObjectId& blockId);
