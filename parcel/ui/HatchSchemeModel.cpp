/*
 * Turns a flat list of fill rules into a tree of text rows, edits that tree and writes it back.
 * Fill sets record 0 aside as the title and hangs the others under a parent, by name or prefix in
 * the land-use tree and by tag in the attribute tree. Store reverses this in parents-first order,
 * which Fill relies on because it looks for parents among rows already added. Rows are owned by
 * their sibling vector and handed out as raw pointers, which end with Delete of the row or an
 * ancestor, or with the next Fill.
 */
#include "parcel/ui/HatchSchemeModel.h"

#include "parcel/core/ColorText.h"

const wchar_t* const HatchSchemeModel::kMixedUse = L"混合用地";
const wchar_t* const HatchSchemeModel::kSingle = L"单一属性";
const wchar_t* const HatchSchemeModel::kCompound = L"复合属性";
const wchar_t* const HatchSchemeModel::kCompoundTag = L"?||?";

namespace {

std::unique_ptr<SchemeRow> RowOf(const ParCelHatch& rule, const CString& name)
{
    auto row = std::make_unique<SchemeRow>();
    row->cells[kSchemeName] = name;
    row->cells[kSchemeExplain] = rule.explain;
    row->cells[kSchemePattern] = rule.pattern;
    row->cells[kSchemeScale] = rule.scale;
    row->cells[kSchemeAngle] = rule.angle;
    // Switch texts other than "1", empty ones included, become "0", so a cell holds one of two
    // values. RuleOf applies the same rule on the way back.
    row->cells[kSchemeColorSwitch] = rule.colorswitch == _T("1") ? _T("1") : _T("0");
    row->cells[kSchemeColor] = ColorCellText(rule.colorindex);
    row->cells[kSchemePatternSwitch] = rule.patternswitch == _T("1") ? _T("1") : _T("0");
    row->cells[kSchemePatternColor] = ColorCellText(rule.patternindex);
    return row;
}

// Leaves parentname unset and the name untagged, since both depend on the row's place in the tree;
// Store adds them.
ParCelHatch RuleOf(const SchemeRow& row)
{
    ParCelHatch rule;
    rule.name = row.cells[kSchemeName];
    rule.explain = row.cells[kSchemeExplain];
    rule.pattern = row.cells[kSchemePattern];
    rule.scale = row.cells[kSchemeScale];
    rule.angle = row.cells[kSchemeAngle];
    rule.colorswitch = row.cells[kSchemeColorSwitch] == _T("1") ? _T("1") : _T("0");
    rule.colorindex = ColorStoredText(row.cells[kSchemeColor]);
    rule.patternswitch = row.cells[kSchemePatternSwitch] == _T("1") ? _T("1") : _T("0");
    rule.patternindex = ColorStoredText(row.cells[kSchemePatternColor]);
    return rule;
}

void FlattenInto(const std::vector<std::unique_ptr<SchemeRow>>& rows, std::vector<SchemeRow*>& out)
{
    for (const auto& row : rows) {
        out.push_back(row.get());
        FlattenInto(row->children, out);
    }
}

// Copies the cells but not the children. Without a model both switches start at "1" and the other
// cells stay empty.
std::unique_ptr<SchemeRow> NewRowLike(const SchemeRow* model, const CString& name)
{
    auto row = std::make_unique<SchemeRow>();
    row->cells[kSchemeName] = name;
    if (model)
        for (int c = 1; c < kSchemeColumns; ++c) row->cells[c] = model->cells[c];
    else
        row->cells[kSchemeColorSwitch] = row->cells[kSchemePatternSwitch] = _T("1");
    return row;
}

}  // namespace

SchemeRow* HatchSchemeModel::Append(SchemeRow* parent, std::unique_ptr<SchemeRow> row)
{
    row->parent = parent;
    auto& siblings = parent ? parent->children : m_rows;
    siblings.push_back(std::move(row));
    // The pointer survives later growth of the vector, because reallocation moves the owning
    // pointers and not the rows themselves.
    return siblings.back().get();
}

// Searches parents before children and returns the first match, so with duplicate names the
// earlier row wins.
SchemeRow* HatchSchemeModel::FindByName(const CString& name) const
{
    for (SchemeRow* row : Flatten())
        if (row->cells[kSchemeName] == name) return row;
    return nullptr;
}

void HatchSchemeModel::Fill(const HatchRuleList& list)
{
    m_rows.clear();
    m_title = list.GetSize() > 0 ? list[0] : ParCelHatch();
    if (m_attribute) {
        ParCelHatch group;
        SchemeRow* single = Append(nullptr, RowOf(group, kSingle));
        SchemeRow* compound = Append(nullptr, RowOf(group, kCompound));
        for (int i = 1; i < list.GetSize(); ++i) {
            const CString& name = list[i].name;
            // The tag counts just at the start of the name and is four characters long, hence
            // Mid(4): "?||?A" becomes "A" under the compound group, and Store puts the tag back.
            if (name.Find(kCompoundTag) == 0)
                Append(compound, RowOf(list[i], name.Mid(4)));
            else
                Append(single, RowOf(list[i], name));
        }
        return;
    }
    SchemeRow* mixedUse = nullptr;
    for (int i = 1; i < list.GetSize(); ++i) {
        const ParCelHatch& rule = list[i];
        // Without a stored parent name, the code less its last character is tried: "R11" looks for
        // "R1". A one-letter code such as "R" leaves an empty text and so has no parent.
        const CString parentName =
            rule.parentname.IsEmpty() ? rule.name.Left(rule.name.GetLength() - 1) : rule.parentname;
        SchemeRow* parent = parentName.IsEmpty() ? nullptr : FindByName(parentName);
        // A rule with no parent found goes under the mixed-use row once that has been read, and to
        // the top level before then.
        if (!parent) parent = mixedUse;
        SchemeRow* row = Append(parent, RowOf(rule, rule.name));
        // Set after the row is appended, so the mixed-use row cannot become its own parent. The
        // first such row stays the collector.
        if (!mixedUse && rule.name == kMixedUse) mixedUse = row;
    }
}

void HatchSchemeModel::Store(HatchRuleList& list) const
{
    // The title record in the list is left as it is; the copy in m_title is added just when the
    // list is empty.
    if (list.GetSize() > 1) list.RemoveAt(1, list.GetSize() - 1);
    if (list.GetSize() == 0) {
        ParCelHatch title = m_title;
        list.Add(title);
    }
    for (SchemeRow* row : Flatten()) {
        // The two group rows are made by Fill and have no record of their own, so they are not
        // stored.
        if (IsGroupRow(row)) continue;
        ParCelHatch rule = RuleOf(*row);
        if (m_attribute) {
            if (row->parent && row->parent->cells[kSchemeName] == kCompound) rule.name = kCompoundTag + rule.name;
        } else {
            rule.parentname = row->parent ? row->parent->cells[kSchemeName] : CString();
        }
        list.Add(rule);
    }
}

// The pointers do not own the rows and reflect the tree at the time of the call; take a new list
// after adding or deleting.
std::vector<SchemeRow*> HatchSchemeModel::Flatten() const
{
    std::vector<SchemeRow*> out;
    FlattenInto(m_rows, out);
    return out;
}

bool HatchSchemeModel::IsGroupRow(const SchemeRow* row) const
{
    return m_attribute && row && !row->parent &&
           (row->cells[kSchemeName] == kSingle || row->cells[kSchemeName] == kCompound);
}

int HatchSchemeModel::MenuFor(const SchemeRow* row) const
{
    if (!row || row->cells[kSchemeName].IsEmpty()) return 0;
    int entries = kMenuAddItem | kMenuAddChild | kMenuDelete | kMenuMoves;
    const CString& name = row->cells[kSchemeName];
    if (name == kMixedUse) entries &= ~kMenuDelete;
    // A group row keeps adding a child and moving, 2 + 8 = 10. An attribute row cannot take
    // children, and the one named "other" cannot be deleted either, which leaves 1 + 8 = 9.
    if (IsGroupRow(row))
        entries &= ~(kMenuDelete | kMenuAddItem);
    else if (m_attribute) {
        entries &= ~kMenuAddChild;
        if (name == _T("other")) entries &= ~kMenuDelete;
    }
    return entries;
}

bool HatchSchemeModel::CanEditText(const SchemeRow* row, int column) const
{
    if (!row || IsGroupRow(row)) return false;
    if (column == kSchemeName) return row->cells[kSchemeName] != kMixedUse && row->cells[kSchemeName] != _T("other");
    return column >= kSchemeExplain && column <= kSchemeAngle;
}

std::vector<std::unique_ptr<SchemeRow>>& HatchSchemeModel::SiblingsOf(SchemeRow* row)
{
    return row->parent ? row->parent->children : m_rows;
}

int HatchSchemeModel::IndexOf(SchemeRow* row)
{
    auto& siblings = SiblingsOf(row);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == row) return int(i);
    return -1;
}

SchemeRow* HatchSchemeModel::AddItem(SchemeRow* focused, const CString& name)
{
    auto row = NewRowLike(focused, name);
    if (!focused) return Append(nullptr, std::move(row));
    // This path inserts in the middle and bypasses Append, so the parent link has to be set here.
    row->parent = focused->parent;
    auto& siblings = SiblingsOf(focused);
    const int at = IndexOf(focused) + 1;
    siblings.insert(siblings.begin() + at, std::move(row));
    return siblings[at].get();
}

SchemeRow* HatchSchemeModel::AddChild(SchemeRow* focused, const CString& name)
{
    if (!focused) return nullptr;
    focused->expanded = true;
    return Append(focused, NewRowLike(focused, name));
}

// The row must belong to this tree. Its parent is read first because the erase destroys the row
// and its children. Deleting index 1 of three returns the old index 2, now at 1; deleting index 2
// returns index 1.
SchemeRow* HatchSchemeModel::Delete(SchemeRow* row, bool withParent)
{
    auto& siblings = SiblingsOf(row);
    const int at = IndexOf(row);
    SchemeRow* parent = row->parent;
    siblings.erase(siblings.begin() + at);
    if (at < int(siblings.size())) return siblings[at].get();
    if (at > 0) return siblings[at - 1].get();
    return withParent ? parent : nullptr;
}

// The position is the row's index after the move: A moved to 2 in A, B, C, D gives B, C, A, D.
// Positions outside the siblings are refused, which is how MoveUp on the first row and MoveDown on
// the last return false.
bool HatchSchemeModel::MoveTo(SchemeRow* row, int position)
{
    auto& siblings = SiblingsOf(row);
    const int at = IndexOf(row);
    if (position < 0 || position >= int(siblings.size()) || position == at) return false;
    std::unique_ptr<SchemeRow> moving = std::move(siblings[at]);
    siblings.erase(siblings.begin() + at);
    siblings.insert(siblings.begin() + position, std::move(moving));
    return true;
}

bool HatchSchemeModel::MoveUp(SchemeRow* row) { return MoveTo(row, IndexOf(row) - 1); }

bool HatchSchemeModel::MoveDown(SchemeRow* row) { return MoveTo(row, IndexOf(row) + 1); }

bool HatchSchemeModel::MoveTop(SchemeRow* row) { return MoveTo(row, 0); }

bool HatchSchemeModel::MoveBottom(SchemeRow* row)
{
    auto& siblings = SiblingsOf(row);
    int last = int(siblings.size()) - 1;
    // Fill would read a parentless row stored behind the mixed-use row as its child, so the target
    // is one place earlier: A in A, B, mixed gives B, A, mixed. The mixed-use row itself is
    // exempt.
    if (last > 0 && siblings[last]->cells[kSchemeName] == kMixedUse && siblings[last].get() != row) --last;
    return IndexOf(row) < last && MoveTo(row, last);
}

// The column is not checked, so callers must pass a switch column; an empty cell turns to "1".
void HatchSchemeModel::Toggle(SchemeRow* row, int column)
{
    CString& cell = row->cells[column];
    cell = cell == _T("1") ? _T("0") : _T("1");
}

CString HatchSchemeModel::ExampleName(int matchMode)
{
    switch (matchMode) {
        case 0: return _T("A-001");
        case 1: return _T("A*");
        default: return _T("[0,2)");
    }
}
