#pragma once
// The two fill-rule trees of the page "填充配置" as plain data: the land-use tree (parents by parent name or
// code prefix, "混合用地" collecting the rest) and the attribute tree ("单一属性" / "复合属性"), the edits the
// page offers on them, and the lists rebuilt from them. The page shows a tree and hands every edit here.
#include <memory>
#include <vector>

#include "base/settings/OptbookRecords.h"

using HatchRuleList = CArray<ParCelHatch, ParCelHatch&>;

enum SchemeColumn {
    kSchemeName,
    kSchemeExplain,
    kSchemePattern,
    kSchemeScale,
    kSchemeAngle,
    kSchemeColorSwitch,
    kSchemeColor,
    kSchemePatternSwitch,
    kSchemePatternColor,
    kSchemeColumns
};

// Entries of the page's popup menu.
enum SchemeMenuEntry {
    kMenuAddItem = 1 << 0,
    kMenuAddChild = 1 << 1,
    kMenuDelete = 1 << 2,
    kMenuMoves = 1 << 3,
};

struct SchemeRow {
    // Texts of the nine columns; the switches hold "1" (on) or "0", the colours what the cell shows.
    CString cells[kSchemeColumns];
    bool expanded = true;
    SchemeRow* parent = nullptr;
    std::vector<std::unique_ptr<SchemeRow>> children;
};

class HatchSchemeModel {
public:
    static const wchar_t* const kMixedUse;     // "混合用地"
    static const wchar_t* const kSingle;       // "单一属性"
    static const wchar_t* const kCompound;     // "复合属性"
    static const wchar_t* const kCompoundTag;  // "?||?"

    explicit HatchSchemeModel(bool attributeTree) : m_attribute(attributeTree) {}

    bool IsAttributeTree() const { return m_attribute; }
    // Rebuilds the rows from every record after the list's title record, which is kept for the headings.
    void Fill(const HatchRuleList& list);
    // Cuts the list to its title record and appends a record per row, parents before their children.
    void Store(HatchRuleList& list) const;
    const ParCelHatch& Title() const { return m_title; }
    const std::vector<std::unique_ptr<SchemeRow>>& Rows() const { return m_rows; }
    // Every row, parents before children.
    std::vector<SchemeRow*> Flatten() const;

    // The menu entries offered on a row.
    int MenuFor(const SchemeRow* row) const;
    // Whether a double-click edits that column of the row (switch and colour columns are not text edits).
    bool CanEditText(const SchemeRow* row, int column) const;
    bool IsGroupRow(const SchemeRow* row) const;

    // A new row after the focused row (last at the top level without one), columns 1-8 copied from it.
    SchemeRow* AddItem(SchemeRow* focused, const CString& name);
    // A new last child of the focused row, columns 1-8 copied from it.
    SchemeRow* AddChild(SchemeRow* focused, const CString& name);
    // Removes the row with its children; answers the row to select: the next sibling, else the previous
    // one, else (withParent) the parent.
    SchemeRow* Delete(SchemeRow* row, bool withParent);
    // Moves among the siblings; false when the row stays where it is. Bottom stops before a last sibling
    // named "混合用地".
    bool MoveUp(SchemeRow* row);
    bool MoveDown(SchemeRow* row);
    bool MoveTop(SchemeRow* row);
    bool MoveBottom(SchemeRow* row);
    // Toggles a switch column ("1" <-> "0").
    static void Toggle(SchemeRow* row, int column);

    // The name of a row added to the attribute tree under a matching mode: "A-001", "A*", "[0,2)".
    static CString ExampleName(int matchMode);

private:
    std::vector<std::unique_ptr<SchemeRow>>& SiblingsOf(SchemeRow* row);
    int IndexOf(SchemeRow* row);
    bool MoveTo(SchemeRow* row, int position);
    SchemeRow* FindByName(const CString& name) const;
    SchemeRow* Append(SchemeRow* parent, std::unique_ptr<SchemeRow> row);

    bool m_attribute;
    ParCelHatch m_title;
    std::vector<std::unique_ptr<SchemeRow>> m_rows;
};
