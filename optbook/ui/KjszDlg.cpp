/*
 * Shows the command aliases as a two-level tree and writes the edited tree back to g_Optbook.
 * Opening copies the groups into rows, a click on an alias starts editing in place, and OK reads
 * the rows into plain structures, checks them and then rebuilds the groups. Until that check
 * passes the tree holds the only edited copy, so Cancel or a refused OK leaves the settings as
 * they were.
 */
#include "optbook/ui/KjszDlg.h"

#include "base/settings/DistOptbook.h"
#include "optbook/core/ShortcutModel.h"
#include "optbook/ui/TreeCells.h"
#include "win/AfxCore.h"

namespace {

const int kShortcutList = 123;
const int kFrame = 222;

enum Column { kAlias, kCommand, kDescription };

}  // namespace

CKjszDlg::CKjszDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

BEGIN_MESSAGE_MAP(CKjszDlg, CAcUiDialog)
ON_NOTIFY(NM_CLICK, kShortcutList, OnClickShortcutList)
END_MESSAGE_MAP()

BOOL CKjszDlg::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    CenterWindow();
    FillShortcutList();
    return TRUE;
}

void CKjszDlg::FillShortcutList()
{
    CreateTreeInFrame(*this, kFrame, kShortcutList, 256, m_shortcutList);
    m_shortcutList.InsertColumn(kAlias, _T("快界键"), LVCFMT_LEFT, 120);
    m_shortcutList.InsertColumn(kCommand, _T("命令名"), LVCFMT_LEFT, 120);
    m_shortcutList.InsertColumn(kDescription, _T("备  注"), LVCFMT_LEFT, 130);
    m_shortcutList.SendMessage(TVM_SETEXTENDEDSTYLE, 0, 0xF0000);
    for (int g = 0; g < g_Optbook.shortcutGroups.GetSize(); ++g) {
        const CShortCutKeyGroup& group = g_Optbook.shortcutGroups[g];
        HTREEITEM groupRow = m_shortcutList.InsertItem(group.groupName);
        for (int i = 0; i < group.commands.GetSize(); ++i) {
            // commands, aliases and descriptions run in parallel: index i in all three describes
            // one command, so they must have equal lengths.
            CString alias = group.aliases[i];
            alias.MakeUpper();
            HTREEITEM row = m_shortcutList.InsertItem(alias, groupRow);
            m_shortcutList.SendMessage(TLM_SETTEXTCOLOR, TLCELL(row, kAlias), RGB(255, 0, 0));
            m_shortcutList.SetItemText(row, group.commands[i], kCommand);
            m_shortcutList.SetItemText(row, group.descriptions[i], kDescription);
        }
    }
}

void CKjszDlg::OnClickShortcutList(NMHDR* notify, LRESULT*)
{
    const NMTREEVIEWW* tree = reinterpret_cast<const NMTREEVIEWW*>(notify);
    HTREEITEM row = tree->itemNew.hItem;
    // cChildren carries the clicked column here. Group rows have no parent and are skipped, which
    // leaves the aliases of command rows as the editable cells.
    if (row && tree->itemNew.cChildren == kAlias && m_shortcutList.GetParentItem(row))
        m_shortcutList.SendMessage(TVM_EDITLABELW, 0x80000000u | kAlias, reinterpret_cast<LPARAM>(row));
}

void CKjszDlg::OnOK()
{
    std::vector<ShortcutGroupRows> groups;
    for (HTREEITEM group = m_shortcutList.GetRootItem(); group; group = m_shortcutList.GetNextSiblingItem(group)) {
        ShortcutGroupRows rows;
        rows.groupName = CellText(m_shortcutList, group, kAlias);
        for (HTREEITEM row = m_shortcutList.GetChildItem(group); row; row = m_shortcutList.GetNextSiblingItem(row))
            rows.rows.push_back({CellText(m_shortcutList, row, kAlias), CellText(m_shortcutList, row, kCommand),
                                 CellText(m_shortcutList, row, kDescription)});
        groups.push_back(rows);
    }
    CString message;
    // Checked on the collected copy, before RemoveAll, so that a refusal loses nothing and the
    // user can correct the tree.
    if (!CheckShortcuts(groups, message)) {
        AfxMessageBox(message);
        return;
    }
    g_Optbook.shortcutGroups.RemoveAll();
    for (const ShortcutGroupRows& rows : groups) {
        CShortCutKeyGroup group;
        group.groupName = rows.groupName;
        // The three arrays are filled together, which keeps their indexes aligned for the next
        // opening. A group without commands is stored with empty arrays.
        for (const ShortcutRow& row : rows.rows) {
            group.commands.Add(row.command);
            group.aliases.Add(row.alias);
            group.descriptions.Add(row.description);
        }
        g_Optbook.shortcutGroups.Add(group);
    }
    EndDialog(IDOK);
}
