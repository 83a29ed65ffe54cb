#pragma once
// Host dimensions on roads: the radii of the arc corners (K37_BJBZ) and the widths of the cross-section bands
// (K37_LKBZ), in the dimension styles the installation's style drawing brings along.
#include "db/AcDbObjectId.h"
#include "db/AcDbOpen.h"
#include "ge/AcGePoint.h"
#include "sys/Tchar.h"

class AcDbDatabase;
class AcDbDimStyleTableRecord;

void cmdDimRoadCornerRadii();
void cmdDimRoadWidths();

// Radius dimensions on every arc corner of every road of the current space, a corner two roads share once.
void DimAllCornerRadii(double height, AcDbObjectId style);
// DimRoadWidthAt for every road of the current space at three quarters of its centre path.
void DimWidthsOfAllRoads(int level, double height, AcDbObjectId style);
// The width dimensions of one road across the point: level 0 the whole width, 1 carriageway and sidewalks,
// any other every band of the road's board type.
void DimRoadWidthAt(AcDbObjectId roadId, int level, double height, AcDbObjectId style, AcGePoint3d point);
// One aligned dimension between the points (none under 0.1 apart), scale height × 2/7, one decimal.
void AddWidthDimension(AcGePoint3d from, AcGePoint3d to, double height, AcDbObjectId& id, AcDbObjectId style);

// The dimension style record of that name in the drawing, opened in the mode; the caller closes it.
Acad::ErrorStatus DimStyleRecordPointer(const ACHAR* name, AcDbDatabase* pDb, AcDb::OpenMode mode,
                                        AcDbDimStyleTableRecord*& pRecord);
// The id of the named style, null when the drawing has none of that name.
AcDbObjectId DimStyleId(const ACHAR* name);
// The style drawing Sys\customer\标注\标注样式.dwg inserted as the block "标注样式", which brings its dimension
// styles along: false with "\n没有找到标注样式" when the file is missing; the block id stays null when the
// drawing could not be inserted.
bool ImportDimensionStyles(AcDbObjectId& block);
