#pragma once
// The library chooser's model: the folders and drawings below a library branch as a tree, the path of a
// drawing item, and the items a preselected drawing path leads to.
#include <vector>

#include "symbolchooser/library/LibraryScan.h"
#include "sys/CString.h"

namespace symbolchooser {

using ::LibraryNode;
using ::ScanLibraryTree;
// Parts between backslashes, untrimmed (empty parts between two backslashes stay); none for a blank text.
std::vector<CString> SplitPath(const CString& text);
// The texts below the caption that the preselected drawing path names: empty when the path does not lie
// below installation root + "Sys\Customer\图库中心\图块库\" + caption. A trailing ".dwg" in either case is
// ignored, so the path of a drawing file and the path without its extension both lead to the drawing.
std::vector<CString> PreselectParts(const CString& installRoot, const CString& caption, const CString& path);
// installation root + "Sys\Customer\图库中心\图块库\" + the texts from the top item down joined with "\" + ".dwg".
CString DrawingPathOf(const CString& installRoot, const std::vector<CString>& texts);

}  // namespace symbolchooser
