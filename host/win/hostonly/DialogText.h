#pragma once
// A dialog as text, for a user at a terminal: the title and template id, one line per control that takes
// input or shows a value, and the "<dialog …>" forms that answer it. cadhost turns it on in interactive
// mode, where every dialog and message box is shown as it opens; "<dialog show>" prints it at any time.
#include <string>
#include <vector>

class CDialog;

namespace win {

std::vector<std::wstring> DescribeDialog(CDialog& dialog);
// A message box: its caption, text and buttons with the answers that press them.
std::vector<std::wstring> DescribeMessageBox(const std::wstring& text, const std::wstring& caption, unsigned type);

// Whether dialogs and message boxes are shown as they open (off by default: scripts answer them blind).
void SetShowDialogs(bool show);
bool ShowDialogs();

}  // namespace win
