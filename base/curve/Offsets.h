#pragma once
// Offsets of curves: computed segment by segment from the vertex and bulge lists (OffSetEnt1), through the
// host's OFFSET command (OffSetEnt), or by the host curve itself, added to the drawing (OffsetEnt).
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"

// side non-zero: left of the curve's direction; 0: right. Appends to the lists; nothing is drawn.
BASE_EXPORT void OffSetEnt1(AcDbObjectId curveId, int side, double dist, AcGePoint3dArray& points,
                            AcGeDoubleArray& bulges);
// Offsets towards the side point with the command and appends its result's lists; the drawing is left as
// it was.
BASE_EXPORT void OffSetEnt(AcDbObjectId curveId, double sideX, double sideY, double sideZ, double dist,
                           AcGePoint3dArray& points, AcGeDoubleArray& bulges);
// The offset curves in the current space; the id of the last one, or null.
BASE_EXPORT AcDbObjectId OffsetEnt(AcDbObjectId curveId, double dist);

// The joint of two consecutive offset segments, each taken as its whole line or circle, with the bulges of
// the arcs cut or lengthened to it; 0 when they do not meet.
BASE_EXPORT int OffsetSegmentPoints(AcGePoint3d prevStart, AcGePoint3d prevEnd, double prevBulge, AcGePoint3d nextStart,
                                    AcGePoint3d nextEnd, double nextBulge, AcGePoint3d& joint, double& newPrevBulge,
                                    double& newNextBulge);
