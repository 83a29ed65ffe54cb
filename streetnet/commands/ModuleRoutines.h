#pragma once
// Small routines the road tools share: the frame of a curve at the point nearest a given one, the scale and
// position of a block reference, and a layout's entities and viewports.
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

class AcDbCurve;

// The point of the curve nearest the point (the curve not extended), the unit direction of the curve there and
// that direction turned a quarter turn counter-clockwise about Z (the curve's left); 0 when the curve gives
// no nearest point or no direction there, else 1.
int ClosestPointFrame(const AcDbCurve* pCurve, const AcGePoint3d& point, AcGePoint3d& closest, AcGeVector3d& direction,
                      AcGeVector3d& normal);

// The reference's scale factors become (s, |s|, |s|): a negative s mirrors it about its Y axis.
void SetUniformBlockScale(AcDbObjectId refId, double s);

// 1 with the reference's insertion point; 0 when the id opens as no block reference.
int GetBlockPosition(AcDbObjectId refId, AcGePoint3d& position);

// 1 with the id of the layout of that name (the layout manager's lookup, case ignored); 0 when there is none.
int FindLayoutId(const ACHAR* layoutName, AcDbObjectId& layoutId);

// Appends the entities of the layout's block, in order, to entityIds, and every viewport among them after the
// block's first entity (the sheet's own viewport) to viewportIds. Nothing is appended when the layout or its
// block cannot be opened.
void CollectLayoutViewports(AcDbObjectId layoutId, AcDbObjectIdArray& entityIds, AcDbObjectIdArray& viewportIds);
