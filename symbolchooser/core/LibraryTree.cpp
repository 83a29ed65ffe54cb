/*
 * Translates between drawing paths in the block library and the tree texts leading to them.
 * PreselectParts drops the caption, whereas DrawingPathOf adds only the texts it is given, so
 * going back needs the caption among them.
 */
#include "symbolchooser/core/LibraryTree.h"

namespace symbolchooser {

namespace {

const ACHAR* const kBlockLibrary = _T("Sys\\Customer\\图库中心\\图块库\\");

}  // namespace

std::vector<CString> SplitPath(const CString& text)
{
    std::vector<CString> parts;
    // Trim changes the string in place, so the blank test works on a copy.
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
    // The extra 1 skips the backslash after the caption: caption\A\B gives A and B.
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
