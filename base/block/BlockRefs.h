#pragma once
// Inserting block references: plain, with attributes filled by tag, and at equal distances along a curve.
#include "base/BaseExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "ge/AcGeMatrix3d.h"
#include "sys/AfxColl.h"

class AcDbBlockReference;

// A reference without attributes in the owner (null: the current space).
BASE_EXPORT void InsertBlockRef(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, double scale,
                                double rotation, AcDbObjectId ownerId = AcDbObjectId::kNull);
// A reference in the current space with an attribute for every non-constant attribute definition; the value
// of the tag at index i of tags is values[i] (first equal tag, case-sensitive); tags without a value keep
// the definition's default text.
BASE_EXPORT void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, AcGeScale3d scale,
                                   double rotation, const CStringArray& tags, const CStringArray& values);
BASE_EXPORT void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbObjectId& refId, AcGePoint3d position, double scale,
                                   double rotation, const CStringArray& tags, const CStringArray& values);
// The same reference in no database: the caller owns it; null when the block cannot be opened.
BASE_EXPORT void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbBlockReference*& pRef, AcGePoint3d position,
                                   AcGeScale3d scale, double rotation, const CStringArray& tags,
                                   const CStringArray& values);
BASE_EXPORT void InsertBlkRefByRcd(AcDbObjectId blockId, AcDbBlockReference*& pRef, AcGePoint3d position, double scale,
                                   double rotation, const CStringArray& tags, const CStringArray& values);
// References in the current space at distances 0, spacing, 2·spacing … below the curve's length.
BASE_EXPORT AcDbObjectIdArray InsertBlockRefByCurve(AcDbObjectId curveId, AcDbObjectId blockId, double spacing,
                                                    double scale, double rotation);
