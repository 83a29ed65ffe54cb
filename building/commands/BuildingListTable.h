#pragma once
// The cells of the building list table: framed cells with a centred text, and a column of them.
#include <vector>

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint.h"
#include "sys/CString.h"

// A frame of the size hanging from the top-left corner and, unless the text is empty, the text (as a
// number with the decimals when the flag is set) centred in it; both ids join the list.
void DrawListCell(AcGePoint3d topLeft, CString text, double textHeight, double width, double height,
                  AcDbObjectIdArray& ids, int asNumber, int decimals);
// One cell per text downwards from the corner, and with the total flag a last cell with their sum.
void DrawListColumn(AcGePoint3d topLeft, const std::vector<CString>& texts, double width, double rowHeight,
                    double textHeight, AcDbObjectIdArray& ids, int withTotal, int decimals);
