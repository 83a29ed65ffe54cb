/*
 * Normalises the rows in place while it checks them, in tree order, against the aliases gathered
 * so far from all groups. It stops at the first refusal, so the rows after the failing one keep
 * the text as typed.
 */
#include "optbook/core/ShortcutModel.h"

#include "optbook/core/SettingsText.h"
#include "sys/AfxColl.h"

bool CheckShortcuts(std::vector<ShortcutGroupRows>& groups, CString& message)
{
    // Running lists over all groups: every alias seen, with its group and command.
    CStringArray seenAliases, seenGroups, seenCommands;
    for (ShortcutGroupRows& group : groups) {
        for (ShortcutRow& row : group.rows) {
            row.alias.Trim();
            row.alias.MakeUpper();
            if (!IsStorableAlias(row.alias)) {
                message.Format(_T("命令 %s 的别名 \"%s\" 不能含有空格、逗号、* 或 ;"),
                               static_cast<LPCTSTR>(row.command), static_cast<LPCTSTR>(row.alias));
                return false;
            }
            int k = -1;
            // The scan ends at the first match. A repeated alias for the same command passes and
            // is not added again, so entry k names the group where the alias first appeared, and
            // that group heads the duplicate message.
            for (int i = 0; i < seenAliases.GetSize() && k < 0; ++i)
                if (seenAliases[i] == row.alias) k = i;
            if (k < 0) {
                seenAliases.Add(row.alias);
                seenGroups.Add(group.groupName);
                seenCommands.Add(row.command);
            } else if (seenCommands[k] != row.command) {
                CString first, second;
                first.Format(_T("快捷命令被重复定义：%s-%s\r\n"), static_cast<LPCTSTR>(seenGroups[k]),
                             static_cast<LPCTSTR>(row.alias));
                second.Format(_T("                    %s-%s\r\n"), static_cast<LPCTSTR>(group.groupName),
                              static_cast<LPCTSTR>(row.alias));
                message = first + second;
                return false;
            }
        }
    }
    return true;
}
