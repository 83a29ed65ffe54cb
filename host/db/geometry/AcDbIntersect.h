#pragma once
// Intersections of two entities, as intersectWith answers them for every host curve and for other
// entities through what they draw.
//   - mode: kOnBothOperands, kExtendThis (a), kExtendArg (b), kExtendBoth. Extending turns a line
//     into its whole line, an arc into its circle and an open polyline's end segments into a ray
//     and, for an arc, its circle; circles, closed curves, sampled curves and drawn entities are not
//     extended. Rays and xlines are always unbounded where they are.
//   - without a projection the curves must meet in space: plan crossings whose heights differ are
//     dropped. With a projection normal the crossings seen along it count (for ±Z the plan ones) and
//     each point is answered on a, where the line along the normal through the crossing meets it.
//     Arcs seen face on along the normal stay exact; seen at a slant they are sampled and refined.
//   - a point where several segments meet is answered once; points are in a's order.
// eNullEntityPointer for a null entity, eDegenerateGeometry when one of them has no usable geometry,
// eInvalidInput for a zero or non-finite projection normal.
#include "db/AcDb.h"
#include "db/AcDbEntity.h"

Acad::ErrorStatus acdbIntersectEntities(const AcDbEntity* a, const AcDbEntity* b, AcDb::Intersect mode,
                                        const AcGeVector3d* projectionNormal, AcGePoint3dArray& points);
