/*
 * Builds the library tree by walking folders recursively, with subfolders placed before drawings
 * in each node. The way vector carries the canonical paths from the root down to the current
 * folder, to stop endless recursion.
 */
#include "symbolchooser/library/LibraryScan.h"

#include <filesystem>
#include <system_error>

#include "base/util/HostWrappers.h"
#include "sys/AfxColl.h"
#include "sys/WinPath.h"

namespace {

std::filesystem::path Canonical(const CString& folder)
{
    std::error_code error;
    return std::filesystem::weakly_canonical(hostsys::mapPath(folder.GetString()), error);
}

void ScanFolder(LibraryNode& node, const CString& folder, std::vector<std::filesystem::path>& way)
{
    way.push_back(Canonical(folder));
    CStringArray folders, drawings;
    GetSubDir(folder, folders);
    for (int i = 0; i < folders.GetSize(); ++i) {
        const CString sub = folder + _T("\\") + folders[i];
        bool loops = false;
        // A link or junction can lead back to a folder above; such a subfolder is left out.
        for (const auto& above : way) loops = loops || above == Canonical(sub);
        if (loops) continue;
        LibraryNode child;
        child.text = folders[i];
        ScanFolder(child, sub, way);
        node.children.push_back(child);
    }
    GetFileNameByDir(folder, _T(".dwg"), drawings);
    for (int i = 0; i < drawings.GetSize(); ++i) {
        LibraryNode child;
        child.text = drawings[i];
        child.drawing = true;
        node.children.push_back(child);
    }
    // Removing the folder again lets two sibling links to one target both be listed.
    way.pop_back();
}

}  // namespace

LibraryNode ScanLibraryTree(const CString& rootFolder, const CString& caption)
{
    LibraryNode top;
    top.text = caption;
    std::vector<std::filesystem::path> way;
    ScanFolder(top, rootFolder, way);
    return top;
}
