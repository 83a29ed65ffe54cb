#pragma once
// The square grid of a region (K37_DRAWTFWG) and its processing into cells
// (K37_WGCL).
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"

class AcDbLine;

// K37_DRAWTFWG's body, on the current (grid) layer.
void DrawSquareGrid();
// The meeting points of the line, extended, with the entity; nothing when the
// entity cannot be opened.
void IntersectWithEntity(AcDbLine* pLine, AcDbObjectId entityId, AcGePoint3dArray& points);
// The inside pieces of a row or column as LINEs in the current space, their ids
// appended.
void DrawRowSegments(const AcGePoint3dArray& crossings, AcDbObjectIdArray& ids);
void DrawColumnSegments(const AcGePoint3dArray& crossings, AcDbObjectIdArray& ids);
// Corner POINTs: the outline's vertices (type 0), row-column crossings (3) and
// line ends (1).
void CreateGridCorners(const AcDbObjectIdArray& rowIds, const AcDbObjectIdArray& columnIds,
                       const AcGePoint3dArray& outlineVertices, int number, AcDbObjectIdArray& cornerIds);

// K37_WGCL's body, on the current (processing point) layer.
void ProcessGrid();
