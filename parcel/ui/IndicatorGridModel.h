#pragma once
// The two indicator grids as plain data: the defaults per land use (dialog 242, the title record as row 0)
// and the batch editor of label attributes (dialog 265, one row per label after the heading row).
#include <vector>

#include "base/settings/OptbookRecords.h"
#include "win/WinDef.h"

using ParcelDefaultList = CArray<ParCelDefaultAtt, ParCelDefaultAtt&>;
using GridTexts = std::vector<std::vector<CString>>;

// One row of nine texts per record, the title record first.
GridTexts DefaultsGrid(const ParcelDefaultList& list);
// The list emptied and rebuilt from every row, row 0 included; short rows give empty texts.
void StoreDefaultsGrid(const GridTexts& grid, ParcelDefaultList& list);

// The batch editor: heading "句柄" and the tags, a row per label (its handle, then values by tag).
class BatchEditModel {
public:
    BatchEditModel(const CStringArray& tags, const CString& landAreaField, const CString& mixedUseField);

    // Heading row.
    std::vector<CString> Heading() const;
    // A label's row: its handle and its values in tag order.
    static std::vector<CString> Row(const CString& handle, const CStringArray& values);
    // The land-area and mixed-use columns are shaded and never written back.
    bool IsShaded(int column) const;
    // The tags and values of a row that are written back onto its label.
    void WrittenValues(const std::vector<CString>& row, CStringArray& tags, CStringArray& values) const;

    static const int kColumnWidth = 70;
    static const int kRowHeight = 25;
    static const COLORREF kShade = RGB(236, 255, 255);

private:
    CStringArray m_tags;
    CString m_landArea, m_mixedUse;
};

// Where the resized batch dialog puts its grid and its two buttons (client coordinates).
struct BatchEditLayout {
    RECT grid, ok, cancel;
};
BatchEditLayout LayOutBatchEdit(int clientWidth, int clientHeight, SIZE okSize, SIZE cancelSize);
