#pragma once
// Functions for labels placed along curves and for moving texts (single-line and multiline).
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "tool/ToolExport.h"

// 1 with the point at the distance along the curve from its start; 0 when the curve cannot answer.
TOOL_EXPORT int getPointAtdist(AcDbObjectId curveId, double dist, AcGePoint3d& point);
// The direction of the curve at the distance, in [0, 2π), from its vertices, bulges and vertex distances.
TOOL_EXPORT void GetAngleAtDist(AcGePoint3d point, const AcGePoint3dArray& vertices, const AcGeDoubleArray& bulges,
                                const AcGeDoubleArray& distances, double dist, double& angle);
// Appends the distance along the curve of every vertex (a closed curve ends with its full length).
TOOL_EXPORT void GetVertexDistances(AcDbObjectId curveId, AcGeDoubleArray& distances);
// 1 for a single-line or multiline text.
TOOL_EXPORT int IsTextEntity(AcDbObjectId id);
// A multiline text gives its location as the position and leaves the alignment point as it was.
TOOL_EXPORT int GetTextPlace(AcDbObjectId id, AcGePoint3d& position, AcGePoint3d& alignment);
TOOL_EXPORT int SetTextPlace(AcDbObjectId id, AcGePoint3d position, AcGePoint3d alignment);
