#pragma once
// The folders and drawings below a library folder, as both library trees show them.
#include <vector>

#include "sys/CString.h"

struct LibraryNode {
    CString text;
    bool drawing = false;
    std::vector<LibraryNode> children;  // sub-folders first, then the drawings, in directory order
};

// The branch below the folder, under an item of the given text. A folder link that leads back to a folder
// already on the way down is not followed; a folder that does not exist gives the item alone.
LibraryNode ScanLibraryTree(const CString& rootFolder, const CString& caption);
