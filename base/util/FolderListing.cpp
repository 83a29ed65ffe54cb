/*
 * Lists folder entries through one shared search loop that hands each name and a folder flag to a
 * callback. The callers differ only in what they filter and append, and a folder that can't be
 * searched appends nothing.
 */
#include "base/util/HostWrappers.h"

#include "sys/FileApi.h"

namespace {

// Calls take(name, isFolder) for every entry of the folder in the order the file system gives them.
template <class Take>
void ListFolder(const CString& folder, Take take)
{
    CString pattern = folder;
    // "C:\a" and "C:\a\" both give the pattern "C:\a\*.*".
    if (pattern.IsEmpty() || pattern[pattern.GetLength() - 1] != _T('\\')) pattern += _T('\\');
    pattern += _T("*.*");
    WIN32_FIND_DATA entry;
    HANDLE find = FindFirstFile(pattern, &entry);
    if (find == INVALID_HANDLE_VALUE) return;
    // FindFirstFile has already filled the first entry, so it is taken before FindNextFile
    // overwrites it.
    do take(CString(entry.cFileName), (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    while (FindNextFile(find, &entry));
    FindClose(find);
}

bool EndsWith(const CString& text, const CString& tail)
{
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

}  // namespace

void GetFileNameByDir(CString folder, CString extension, CStringArray& names)
{
    CString lower = extension;
    lower.MakeLower();
    CString upper = lower;
    upper.MakeUpper();
    ListFolder(folder, [&](CString name, bool) {
        // The match may lie anywhere: "x.dwg.bak" passes for ".dwg" and stays whole below, while
        // "c.Dwg" fits neither spelling.
        if (name.Find(upper) < 0 && name.Find(lower) < 0) return;
        if (EndsWith(name, upper)) name = name.Left(name.GetLength() - upper.GetLength());
        if (EndsWith(name, lower)) name = name.Left(name.GetLength() - lower.GetLength());
        names.Add(name);
    });
}

void dist_file_getNameByDir(CString folder, CString extension, CStringArray& names)
{
    GetFileNameByDir(folder, extension, names);
}

void GetSubDir(CString folder, CStringArray& names)
{
    ListFolder(folder, [&](const CString& name, bool isFolder) {
        if (isFolder && name != _T(".") && name != _T("..")) names.Add(name);
    });
}
