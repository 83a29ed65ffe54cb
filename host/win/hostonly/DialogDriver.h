#pragma once
// The dialog driver: applies the script's actions to dialogs through the messages a user would cause.
// Actions are listed in host/win/README.md.
#include <functional>
#include <string>
#include <vector>

#include "win/WinDef.h"
#include "win/hostonly/CellLocator.h"

class CDialog;

namespace win {

// Runs a modal dialog after OnInitDialog: takes actions until the dialog ends. With no action waiting the
// dialog is cancelled with a message; an action it cannot apply is reported (dialog and control id) and
// cancels the dialog. Never waits.
void RunDialogScript(CDialog& dialog);

// Applies waiting actions to open modeless dialogs (between commands): "expect <id|caption>" picks the
// dialog (else the last one opened that is visible), "done" ends the block, and an action that is no
// dialog action is left for its reader. Answers whether an action was applied.
bool DriveModelessDialogs();

// One action (split into words) on a dialog; false after reporting when it cannot be applied.
bool ApplyDialogAction(CDialog& dialog, const std::vector<std::wstring>& words);

}  // namespace win
