#pragma once
// The attribute lists of the page "基本参数" (names only, every entry shown) and of the dialog "属性设置"
// (names, aliases and check boxes; the first 13 rows fixed) as plain data the two dialogs drive.
#include <vector>

#include "parcel/core/AttributeListText.h"

// Page 5642: one name per item, a focused item, the enable rules of its buttons.
class AttributeNamesModel {
public:
    struct Buttons {
        bool add = true, modify = false, remove = false, up = false, down = false;
    };

    void Fill(const ParcelAttributeList& list);
    // Every item as name and tag, flag -1.
    void Store(ParcelAttributeList& list) const;
    // Replaces the items by the tags of a picked block.
    void FillTags(const CStringArray& tags);

    const std::vector<CString>& Items() const { return m_items; }
    int Focus() const { return m_focus; }
    void SetFocus(int index) { m_focus = index >= 0 && index < int(m_items.size()) ? index : -1; }
    Buttons ButtonStates() const;

    // Inserts after the focused item (first when none) and focuses it.
    int Add(const CString& name);
    void Rename(int index, const CString& name);
    // Deletes the focused item; the item now at its index (the new last one) is focused.
    void Remove();
    // Swap the focused item's text with its neighbour's; the neighbour is focused.
    void MoveUp();
    void MoveDown();

private:
    std::vector<CString> m_items;
    int m_focus = -1;
};

// Dialog 256: rows of name, alias and shown flag; rows 0-12 as filled keep their names and stay, rows added
// later never do (whatever the length of the list).
class AttributeSettingsModel {
public:
    struct Row {
        CString name, alias;
        bool shown = true;
    };
    static constexpr int kFixedRows = 13;

    void Fill(const ParcelAttributeList& list);
    // Name, alias, check state 0 or 1.
    void Store(ParcelAttributeList& list) const;

    const std::vector<Row>& Rows() const { return m_rows; }
    bool IsFixed(int row) const { return row < m_fixedRows; }
    bool CanEdit(int row, int column) const { return column == 1 || !IsFixed(row); }
    bool CanDelete(int row) const { return !IsFixed(row); }

    // A row "*" / "*", shown; answers its index.
    int Add();
    // False (and nothing changed) when the row is fixed.
    bool Delete(int row);
    // Sets a cell's text; false when the cell is not editable.
    bool SetText(int row, int column, const CString& text);
    void SetShown(int row, bool shown) { m_rows[size_t(row)].shown = shown; }

private:
    std::vector<Row> m_rows;
    int m_fixedRows = 0;
};

// The message that refuses a name or alias the list's text form cannot hold, empty when it can.
CString AttributeTextRefusal(const CString& text);
