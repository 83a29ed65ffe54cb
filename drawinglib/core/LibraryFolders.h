#pragma once
// Folders and library drawings the pane creates and deletes: only below the user library, with names
// that stay one path component, and deletes that never leave the library or follow a link.
#include <vector>

#include "sys/CString.h"

namespace drawinglib {

// A name the user gives a folder or drawing: not blank, not "." or "..", no "\ / : * ? \" < > |" and no
// control characters.
bool IsValidItemName(const CString& name);
// The path (Windows form) resolves, links included, to somewhere strictly below the user library.
bool IsInsideUserLibrary(const CString& path);
// True when one of the names, or an entry of the folder on disk, equals the name without regard to case.
bool NameInUse(const std::vector<CString>& names, const CString& folder, const CString& name);
// Creates the folder below the user library; true when it exists afterwards.
bool CreateLibraryFolder(const CString& path);
// Deletes the folder with everything in it (read-only entries too); a link inside is removed, never
// followed. Refused outside the user library. True when the folder is gone afterwards.
bool DeleteFolderTree(const CString& path);
// Deletes the file below the user library; true when it is gone afterwards.
bool DeleteLibraryFile(const CString& path);

}  // namespace drawinglib
