/*
 * Checks names and paths, and creates or deletes folders and drawings once the target is found to
 * lie under the user library. Windows paths are mapped to native ones, the parent is resolved
 * through links, and the entry itself is looked at with symlink_status, so a link counts as an
 * object of its own. Creating and deleting report what is on disk afterwards, not what the calls
 * returned.
 */
#include "drawinglib/core/LibraryFolders.h"

#include <filesystem>
#include <system_error>

#include "symbolchooser/library/LibraryPaths.h"
#include "sys/Utf8.h"
#include "sys/WinPath.h"

namespace fs = std::filesystem;

namespace drawinglib {

namespace {

fs::path Native(const CString& path) { return fs::path(hostsys::mapPath(path.GetString())); }

fs::path Resolved(const fs::path& path)
{
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    // An empty path stands for failure, and the containment tests refuse it.
    return error ? fs::path() : resolved;
}

bool IsStrictlyBelow(const fs::path& inner, const fs::path& outer)
{
    if (inner.empty() || outer.empty()) return false;
    auto i = inner.begin();
    // Compared by component, so "lib2" is not taken to be below "lib". Equal paths are refused at
    // the end, as the inner one has no component left.
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return i != inner.end();
}

// The folder's own entry stays where it is: only the parent is resolved, so a link named by the path is
// judged by where it lies, not by where it leads.
bool EntryInsideUserLibrary(const fs::path& entry)
{
    const fs::path root = Resolved(Native(UserLibraryRoot()));
    const fs::path parent = Resolved(entry.parent_path());
    // The root itself is refused, because its parent is neither the root nor below it.
    return !root.empty() && !parent.empty() && (parent == root || IsStrictlyBelow(parent, root)) &&
           entry.filename() != "." && entry.filename() != "..";
}

void MakeWritable(const fs::path& path)
{
    std::error_code error;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
}

void RemoveTree(const fs::path& folder)
{
    std::error_code error;
    // Removing entries needs write permission on the folder holding them, so it is granted before
    // the listing.
    MakeWritable(folder);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path entry = it->path();
        // Links are handled before MakeWritable, which would follow one and change the permissions
        // of its target.
        if (fs::is_symlink(fs::symlink_status(entry, error))) {
            fs::remove(entry, error);
            continue;
        }
        if (fs::is_directory(fs::symlink_status(entry, error)))
            RemoveTree(entry);
        else {
            MakeWritable(entry);
            fs::remove(entry, error);
        }
    }
    // This works only on an empty folder, so an entry that could not be removed keeps the folder,
    // and DeleteFolderTree returns false.
    fs::remove(folder, error);
}

fs::path WithoutTrailingSeparator(const CString& path)
{
    CString trimmed = path;
    // With a trailing separator parent_path would give the folder itself and filename would be
    // empty, upsetting the containment check.
    trimmed.TrimRight(_T("\\/"));
    return Native(trimmed);
}

}  // namespace

bool IsValidItemName(const CString& name)
{
    CString blank = name;
    if (blank.Trim().IsEmpty() || name == _T(".") || name == _T("..")) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || c == 0x7F || wcschr(L"\\/:*?\"<>|", c)) return false;
    }
    return true;
}

bool IsInsideUserLibrary(const CString& path)
{
    const fs::path root = Resolved(Native(UserLibraryRoot()));
    return IsStrictlyBelow(Resolved(WithoutTrailingSeparator(path)), root);
}

bool NameInUse(const std::vector<CString>& names, const CString& folder, const CString& name)
{
    for (const CString& used : names)
        if (used.CompareNoCase(name) == 0) return true;
    std::error_code error;
    for (fs::directory_iterator it(WithoutTrailingSeparator(folder), error), end; !error && it != end;
         it.increment(error)) {
        // Disk entries are compared with their extension, so "A" does not match A.dwg here.
        const std::wstring entry = hostsys::fromUtf8(it->path().filename().string());
        if (hostsys::sameNameNoCase(entry, name.GetString())) return true;
    }
    return false;
}

bool CreateLibraryFolder(const CString& path)
{
    const fs::path folder = WithoutTrailingSeparator(path);
    if (!EntryInsideUserLibrary(folder)) return false;
    std::error_code error;
    fs::create_directory(folder, error);
    // A folder that was there already counts as success; a link to a folder does not.
    return fs::is_directory(fs::symlink_status(folder, error));
}

bool DeleteFolderTree(const CString& path)
{
    const fs::path folder = WithoutTrailingSeparator(path);
    std::error_code error;
    if (path.IsEmpty() || !EntryInsideUserLibrary(folder)) return false;
    if (fs::is_symlink(fs::symlink_status(folder, error)))
        fs::remove(folder, error);  // a link is removed, its target left alone
    else if (fs::is_directory(fs::symlink_status(folder, error)))
        RemoveTree(folder);
    return !fs::exists(fs::symlink_status(folder, error));
}

bool DeleteLibraryFile(const CString& path)
{
    const fs::path file = Native(path);
    std::error_code error;
    if (!EntryInsideUserLibrary(file) || fs::is_directory(fs::symlink_status(file, error))) return false;
    fs::remove(file, error);
    // The link itself is looked up, so one left behind counts as not deleted even when its target
    // is gone.
    return !fs::exists(fs::symlink_status(file, error));
}

}  // namespace drawinglib
