#pragma once
// The values of a rectangle of a sheet, sharing the sheet's cells as they were when it was taken.
#include <memory>

#include "office/OleVariant.h"
#include "office/internal/Workbook.h"

namespace hostoffice {

struct ValueGrid {
    std::shared_ptr<const CellStore> cells;
    int firstRow = 1, firstColumn = 1, rows = 1, columns = 1;
};

COleVariant toVariant(const CellValue& value);
// What a written value becomes in a cell: text that is a plain decimal number becomes the number, as
// typing it would, unless it begins with the text marker "'" (the rest is then kept as text); an empty
// text empties the cell.
CellValue fromVariant(const COleVariant& value);

}  // namespace hostoffice
