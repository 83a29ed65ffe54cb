/*
 * Keeps a sheet's cells in a hash map under one 64-bit key for row and column, with a cached used
 * range. Writes that grow the range widen the cache at once; removals that may shrink it only mark
 * it unknown, and used() then rescans the cells.
 */
#include "office/internal/Workbook.h"

#include <algorithm>
#include <cwctype>

namespace hostoffice {

const CellValue& CellStore::get(int row, int column) const
{
    // Shared by all misses, so get can return a reference without adding a cell to the map.
    static const CellValue empty;
    auto it = cells_.find(key(row, column));
    return it == cells_.end() ? empty : it->second;
}

void CellStore::set(int row, int column, CellValue value)
{
    if (value.kind == CellValue::Empty) {
        if (cells_.erase(key(row, column)) && usedKnown_ &&
            (row == used_.firstRow || row == used_.lastRow || column == used_.firstColumn ||
             column == used_.lastColumn))
            usedKnown_ = false;  // the edge may have moved: found again when next asked
        return;
    }
    cells_[key(row, column)] = std::move(value);
    // An unknown range is left alone here, since used() will scan this cell too.
    if (!usedKnown_) return;
    if (used_.empty()) {
        used_ = CellRect{row, column, row, column};
    } else {
        used_.firstRow = std::min(used_.firstRow, row);
        used_.lastRow = std::max(used_.lastRow, row);
        used_.firstColumn = std::min(used_.firstColumn, column);
        used_.lastColumn = std::max(used_.lastColumn, column);
    }
}

CellRect CellStore::used() const
{
    if (!usedKnown_) {
        used_ = CellRect();
        for (const auto& [k, v] : cells_) {
            // The upper half of the key is the row: 0x0000000300000002 is row 3, column 2.
            int row = static_cast<int>(k >> 32), column = static_cast<int>(k & 0xFFFFFFFF);
            if (used_.empty()) {
                used_ = CellRect{row, column, row, column};
                continue;
            }
            used_.firstRow = std::min(used_.firstRow, row);
            used_.lastRow = std::max(used_.lastRow, row);
            used_.firstColumn = std::min(used_.firstColumn, column);
            used_.lastColumn = std::max(used_.lastColumn, column);
        }
        usedKnown_ = true;
    }
    return used_;
}

void CellStore::clear(const CellRect& rect)
{
    for (auto it = cells_.begin(); it != cells_.end();) {
        int row = static_cast<int>(it->first >> 32), column = static_cast<int>(it->first & 0xFFFFFFFF);
        if (row >= rect.firstRow && row <= rect.lastRow && column >= rect.firstColumn && column <= rect.lastColumn) {
            it = cells_.erase(it);
            usedKnown_ = false;
        } else {
            ++it;
        }
    }
}

std::vector<std::pair<std::pair<int, int>, const CellValue*>> CellStore::sorted() const
{
    // The pointers lead into the map, so removing a cell leaves its pointer dangling.
    std::vector<std::pair<std::pair<int, int>, const CellValue*>> out;
    out.reserve(cells_.size());
    for (const auto& [k, v] : cells_)
        out.push_back({{static_cast<int>(k >> 32), static_cast<int>(k & 0xFFFFFFFF)}, &v});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool looksLikeNumber(const std::wstring& text)
{
    // At least one digit is required, on either side of the point: ".5" and "5." pass, "." and
    // "1e5" do not.
    size_t i = 0, digits = 0;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
    for (; i < text.size() && std::iswdigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == L'.')
        for (++i; i < text.size() && std::iswdigit(text[i]); ++i) ++digits;
    return digits > 0 && i == text.size();
}

}  // namespace hostoffice
