#pragma once
// A workbook in memory: sheets of cells with their kinds. Cells are kept sparsely, so a sheet with a
// note far to the right costs no more than its cells; the used range is kept up to date on writes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace hostoffice {

struct CellValue {
    enum Kind { Empty, Number, Text, Boolean, Error };
    Kind kind = Empty;
    double number = 0;  // Number; Boolean as 0 or 1; Error as its code (7 #DIV/0!, 42 #N/A, ...)
    std::wstring text;  // Text

    static CellValue ofNumber(double v)
    {
        CellValue c;
        c.kind = Number;
        c.number = v;
        return c;
    }
    static CellValue ofText(std::wstring t)
    {
        CellValue c;
        c.kind = Text;
        c.text = std::move(t);
        return c;
    }
    static CellValue ofBoolean(bool b)
    {
        CellValue c;
        c.kind = Boolean;
        c.number = b ? 1 : 0;
        return c;
    }
    static CellValue ofError(int code)
    {
        CellValue c;
        c.kind = Error;
        c.number = code;
        return c;
    }
    bool operator==(const CellValue& o) const { return kind == o.kind && number == o.number && text == o.text; }
};

// Rows and columns from 1, as the platform counts them.
struct CellRect {
    int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;  // empty when firstRow is 0
    bool empty() const { return firstRow == 0; }
};

class CellStore {
public:
    const CellValue& get(int row, int column) const;
    // Setting an empty value removes the cell.
    void set(int row, int column, CellValue value);
    CellRect used() const;
    // Empties every cell inside the rectangle.
    void clear(const CellRect& rect);
    size_t size() const { return cells_.size(); }
    // Cells ordered by row, then column.
    std::vector<std::pair<std::pair<int, int>, const CellValue*>> sorted() const;

private:
    static std::uint64_t key(int row, int column)
    {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 | static_cast<std::uint32_t>(column);
    }
    std::unordered_map<std::uint64_t, CellValue> cells_;
    mutable CellRect used_;
    mutable bool usedKnown_ = true;
};

struct SheetData {
    std::wstring name;
    std::shared_ptr<CellStore> cells = std::make_shared<CellStore>();
};

struct WorkbookData {
    std::vector<SheetData> sheets;
};

// Text a spreadsheet program takes for a number when it is typed (a plain decimal: "007", "-1.20"). The
// writers give text cells of that kind the text number format, so that they stay text when edited there.
bool looksLikeNumber(const std::wstring& text);

// Limits of the two file formats (rows, columns).
const int kXlsMaxRows = 65536, kXlsMaxColumns = 256;
const int kXlsxMaxRows = 1048576, kXlsxMaxColumns = 16384;

}  // namespace hostoffice
