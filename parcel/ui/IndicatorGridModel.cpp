/*
 * Converts indicator records to rows of text and back, and supplies the column rules and layout
 * for the batch editor. Fields fixes the column order for both directions of the defaults grid. In
 * the batch grid column 0 is the label's handle, so column c belongs to tag c - 1.
 */
#include "parcel/ui/IndicatorGridModel.h"

namespace {

// Returns a pointer into the given record, usable as long as that record lives. The index must be
// 0 to 8 and is not checked.
CString* Fields(ParCelDefaultAtt& a, int i)
{
    CString* const fields[] = {&a.name, &a.ljl, &a.jzmd, &a.ldl, &a.jzxg, &a.zxc, &a.jdc, &a.hs, &a.hjrs};
    return fields[i];
}

}  // namespace

GridTexts DefaultsGrid(const ParcelDefaultList& list)
{
    GridTexts grid;
    for (int r = 0; r < list.GetSize(); ++r) {
        // A copy is taken because Fields needs a record it may change, and the list is const.
        ParCelDefaultAtt record = list[r];
        std::vector<CString> row;
        for (int c = 0; c < 9; ++c) row.push_back(*Fields(record, c));
        grid.push_back(row);
    }
    return grid;
}

void StoreDefaultsGrid(const GridTexts& grid, ParcelDefaultList& list)
{
    list.RemoveAll();
    for (const std::vector<CString>& row : grid) {
        ParCelDefaultAtt record;
        for (int c = 0; c < 9 && c < int(row.size()); ++c) *Fields(record, c) = row[size_t(c)];
        list.Add(record);
    }
}

BatchEditModel::BatchEditModel(const CStringArray& tags, const CString& landAreaField, const CString& mixedUseField)
    : m_landArea(landAreaField), m_mixedUse(mixedUseField)
{
    m_tags.Copy(tags);
}

std::vector<CString> BatchEditModel::Heading() const
{
    std::vector<CString> row{_T("句柄")};
    for (int i = 0; i < m_tags.GetSize(); ++i) row.push_back(m_tags[i]);
    return row;
}

std::vector<CString> BatchEditModel::Row(const CString& handle, const CStringArray& values)
{
    std::vector<CString> row{handle};
    for (int i = 0; i < values.GetSize(); ++i) row.push_back(values[i]);
    return row;
}

bool BatchEditModel::IsShaded(int column) const
{
    if (column < 1 || column > m_tags.GetSize()) return false;
    const CString& tag = m_tags[column - 1];
    return tag == m_landArea || tag == m_mixedUse;
}

// Appends to both arrays in step without emptying them first. With three tags of which the second
// is shaded, columns 1 and 3 are written.
void BatchEditModel::WrittenValues(const std::vector<CString>& row, CStringArray& tags, CStringArray& values) const
{
    for (int c = 1; c <= m_tags.GetSize() && c < int(row.size()); ++c) {
        if (IsShaded(c)) continue;
        tags.Add(m_tags[c - 1]);
        values.Add(row[size_t(c)]);
    }
}

BatchEditLayout LayOutBatchEdit(int clientWidth, int clientHeight, SIZE okSize, SIZE cancelSize)
{
    BatchEditLayout l;
    // For a 600 by 400 client area the grid ends at 590, 360. An OK button of 80 by 24 spans 200
    // to 280 across and 366 to 390 down; buttons up to 30 high stay clear of the grid.
    l.grid = {10, 10, clientWidth - 10, clientHeight - 40};
    const int okLeft = clientWidth / 3, cancelLeft = clientWidth * 2 / 3;
    l.ok = {okLeft, clientHeight - 10 - okSize.cy, okLeft + okSize.cx, clientHeight - 10};
    l.cancel = {cancelLeft, clientHeight - 10 - cancelSize.cy, cancelLeft + cancelSize.cx, clientHeight - 10};
    return l;
}
