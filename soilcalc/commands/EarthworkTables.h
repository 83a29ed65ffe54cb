#pragma once
// The earthwork tables: the strip table of a region's grid columns and the summary table of all regions.
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// One framed cell with its top-left corner at (x, y); a text "A*B" in two lines.
void DrawTableCell(double x, double y, double z, double width, double height, const CString& text, double textHeight,
                   AcDbObjectId style);
void MoveEntities(const AcDbObjectIdArray& ids, AcGePoint3d from, AcGePoint3d to);
// The block's insertion point, the origin when it cannot be opened.
void GetBlockPosition(AcDbObjectId block, AcGePoint3d& point);
void WriteColumnValue(AcGePoint3d point, double value, int thousands, int decimals, double rotation,
                      AcDbObjectIdArray& ids);

void cmdStripTable();    // K37_TFTJ
void cmdSummaryTable();  // K37_TFHJ
