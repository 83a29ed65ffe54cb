/*
 * Keeps the attribute lists of the settings dialogs as plain data, apart from any window. One
 * model holds names with a focused index, the other rows of name, alias and visibility. Both copy
 * a ParcelAttributeList in Fill and replace its contents in Store, so edits stay private until
 * then. Rename and SetText do not look for the list separator; callers ask AttributeTextRefusal
 * first.
 */
#include "parcel/ui/AttributeListModel.h"

#include <algorithm>

void AttributeNamesModel::Fill(const ParcelAttributeList& list)
{
    m_items.clear();
    for (int i = 0; i < list.GetSize(); ++i) m_items.push_back(list[i].name);
    // The focus is -1 exactly when nothing is focused, as for an empty list; the other methods
    // rely on it.
    m_focus = m_items.empty() ? -1 : 0;
}

void AttributeNamesModel::FillTags(const CStringArray& tags)
{
    m_items.clear();
    for (int i = 0; i < tags.GetSize(); ++i) m_items.push_back(tags[i]);
    m_focus = m_items.empty() ? -1 : 0;
}

// Tags and flags that the list held before are lost: the name serves as both name and tag, and the
// flag becomes -1. AttributeSettingsModel reads any nonzero flag as shown.
void AttributeNamesModel::Store(ParcelAttributeList& list) const
{
    list.RemoveAll();
    for (const CString& item : m_items) {
        CParcelAttribute entry;
        entry.name = entry.tag = item;
        entry.flag = -1;
        list.Add(entry);
    }
}

AttributeNamesModel::Buttons AttributeNamesModel::ButtonStates() const
{
    Buttons b;
    const int n = int(m_items.size());
    if (m_focus < 0 || n == 0) return b;
    b.modify = b.remove = true;
    // With three items and the focus on 0, up is off and down is on; a single item allows neither.
    b.up = n > 1 && m_focus > 0;
    b.down = n > 1 && m_focus < n - 1;
    return b;
}

int AttributeNamesModel::Add(const CString& name)
{
    // The new name goes right after the focused one, so focus 1 puts it at 2. Without a focus it
    // goes to the front, which also covers the empty list.
    const int at = m_focus < 0 ? 0 : m_focus + 1;
    m_items.insert(m_items.begin() + at, name);
    m_focus = at;
    return at;
}

void AttributeNamesModel::Rename(int index, const CString& name)
{
    if (index >= 0 && index < int(m_items.size())) m_items[size_t(index)] = name;
}

void AttributeNamesModel::Remove()
{
    if (m_focus < 0) return;
    m_items.erase(m_items.begin() + m_focus);
    // The focus stays in place and so lands on the next item. Removing the last of three moves it
    // from 2 to 1, and removing the sole item leaves -1.
    if (m_focus >= int(m_items.size())) m_focus = int(m_items.size()) - 1;
}

void AttributeNamesModel::MoveUp()
{
    if (m_focus <= 0) return;
    std::swap(m_items[size_t(m_focus)], m_items[size_t(m_focus - 1)]);
    --m_focus;
}

void AttributeNamesModel::MoveDown()
{
    if (m_focus < 0 || m_focus + 1 >= int(m_items.size())) return;
    std::swap(m_items[size_t(m_focus)], m_items[size_t(m_focus + 1)]);
    ++m_focus;
}

void AttributeSettingsModel::Fill(const ParcelAttributeList& list)
{
    m_rows.clear();
    for (int i = 0; i < list.GetSize(); ++i) m_rows.push_back({list[i].name, list[i].tag, list[i].flag != 0});
    // Capped at the number of rows, so a short list never claims more fixed rows than it has.
    m_fixedRows = std::min(kFixedRows, int(m_rows.size()));
}

void AttributeSettingsModel::Store(ParcelAttributeList& list) const
{
    list.RemoveAll();
    for (const Row& row : m_rows) {
        CParcelAttribute entry;
        entry.name = row.name;
        entry.tag = row.alias;
        entry.flag = row.shown ? 1 : 0;
        list.Add(entry);
    }
}

int AttributeSettingsModel::Add()
{
    m_rows.push_back({_T("*"), _T("*"), true});
    return int(m_rows.size()) - 1;
}

bool AttributeSettingsModel::Delete(int row)
{
    if (!CanDelete(row) || row >= int(m_rows.size())) return false;
    m_rows.erase(m_rows.begin() + row);
    return true;
}

bool AttributeSettingsModel::SetText(int row, int column, const CString& text)
{
    // The range is tested before CanEdit is asked. Column 0 is the name, and another editable
    // column means the alias.
    if (row < 0 || row >= int(m_rows.size()) || !CanEdit(row, column)) return false;
    (column == 0 ? m_rows[size_t(row)].name : m_rows[size_t(row)].alias) = text;
    return true;
}

// An empty result means the text is acceptable. Otherwise the message ends with the offending
// character in quotes, built as a zero-terminated array.
CString AttributeTextRefusal(const CString& text)
{
    const TCHAR c = AttributeListSeparatorIn(text);
    if (!c) return CString();
    const TCHAR quoted[] = {_T('"'), c, _T('"'), 0};
    return CString(_T("属性名称和别名中不能含有字符")) + quoted;
}
