#include "LibraryTree.h"

#include <filesystem>
#include <system_error>

#include "base/util/HostWrappers.h"
#include "sys/AfxColl.h"
#include "sys/WinPath.h"

namespace symbolchooser {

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
    way.pop_back();
}

const ACHAR* const kBlockLibrary = _T("Sys\\Customer\\图库中心\\图块库\\");

}  // namespace

LibraryNode ScanLibraryTree(const CString& rootFolder, const CString& caption)
{
    LibraryNode top;
    top.text = caption;
    std::vector<std::filesystem::path> way;
    ScanFolder(top, rootFolder, way);
    return top;
}

std::vector<CString> SplitPath(const CString& text)
{
    std::vector<CString> parts;
    CString blank = text;
    if (blank.Trim().IsEmpty()) return parts;
    int start = 0;
    for (int at; (at = text.Find(_T('\\'), start)) >= 0; start = at + 1) parts.push_back(text.Mid(start, at - start));
    parts.push_back(text.Mid(start));
    return parts;
}

std::vector<CString> PreselectParts(const CString& installRoot, const CString& caption, const CString& path)
{
    const CString prefix = installRoot + kBlockLibrary;
    CString rest = path;
    if (rest.Right(4).CompareNoCase(_T(".dwg")) == 0) rest = rest.Left(rest.GetLength() - 4);
    int at = rest.Find(prefix);
    if (at < 0) return {};
    rest = rest.Mid(at + prefix.GetLength());
    at = rest.Find(caption);
    if (at < 0) return {};
    return SplitPath(rest.Mid(at + caption.GetLength() + 1));
}

CString DrawingPathOf(const CString& installRoot, const std::vector<CString>& texts)
{
    CString path = installRoot + _T("Sys\\Customer\\图库中心\\图块库");
    for (const CString& text : texts) path += _T("\\") + text;
    path.TrimRight(_T('\\'));
    return path + _T(".dwg");
}

}  // namespace symbolchooser
