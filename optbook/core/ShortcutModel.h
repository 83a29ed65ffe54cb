#pragma once
// What the shortcut dialog's OK decides, on the rows it read from its tree: each group's command rows
// with alias, command and description, in tree order.
#include <vector>

#include "sys/CString.h"

struct ShortcutRow {
    CString alias;  // as typed; the check trims and upper-cases it
    CString command;
    CString description;
};

struct ShortcutGroupRows {
    CString groupName;
    std::vector<ShortcutRow> rows;
};

// Normalises every alias (trimmed, upper case). On the first alias that two different commands share, in
// tree order, `message` becomes the two-line duplicate message and the answer is false; an alias the alias
// file cannot hold also answers false, with a message naming command and alias.
bool CheckShortcuts(std::vector<ShortcutGroupRows>& groups, CString& message);
