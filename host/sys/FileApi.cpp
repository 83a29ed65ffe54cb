/*
 * Carries out Windows-style file calls with POSIX ones, turning each path into a native one with
 * hostsys::mapPath. The Win32-style calls record their outcome through fail or succeed in a
 * per-thread error code that GetLastError reads; the two Path tests and the C runtime style
 * openers leave that code alone. A listing is read, filtered and sorted in full by FindFirstFile,
 * kept in a heap FindState behind the handle, handed out by FindNextFile and freed by FindClose.
 * Opening for writing goes through an atomic stream rather than straight to the file.
 */
#include "sys/FileApi.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "sys/Utf8.h"
#include "sys/WinPath.h"
#include "sys/internal/AtomicStream.h"
#include "sys/hostonly/FileIo.h"

namespace {

thread_local DWORD t_lastError = 0;

// ENOENT alone cannot tell a missing file from a missing folder. It is answered as a missing file
// here, and FindFirstFile and CreateDirectory turn it into ERROR_PATH_NOT_FOUND themselves. Codes
// not listed fall back to access denied.
DWORD errorFromErrno(int err)
{
    switch (err) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS: return ERROR_ACCESS_DENIED;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
        default: return ERROR_ACCESS_DENIED;
    }
}

BOOL fail(DWORD code)
{
    t_lastError = code;
    return FALSE;
}

BOOL failErrno() { return fail(errorFromErrno(errno)); }

BOOL succeed()
{
    t_lastError = ERROR_SUCCESS;
    return TRUE;
}

// Windows wild cards, case-insensitive: '*' any run, '?' one character; "*.*" also takes names without
// a dot, as on the platform.
bool matches(std::wstring_view pattern, std::wstring_view name)
{
    if (pattern == L"*.*" || pattern == L"*") return true;
    // starP and starN remember the last '*' and where its run ends in the name. On a mismatch the
    // run grows by one character and matching resumes after the star: with "*ab" and "aab" the
    // star first takes nothing, fails at the second 'a', then takes one and succeeds. Only the
    // last star needs retrying.
    size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || std::towupper(pattern[p]) == std::towupper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    return p == pattern.size();
}

// The unsigned sum also serves times before 1970: a tv_sec of -1 wraps round and the added offset
// brings it back to 11644473599 seconds.
FILETIME fileTime(const struct timespec& ts)
{
    // 100-nanosecond intervals since 1601-01-01.
    unsigned long long t = (static_cast<unsigned long long>(ts.tv_sec) + 11644473600ULL) * 10000000ULL +
                           static_cast<unsigned long long>(ts.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(t & 0xFFFFFFFF), static_cast<DWORD>(t >> 32)};
}

DWORD attributesOf(const struct stat& st, const std::wstring& name)
{
    DWORD a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == L'.' && name != L"." && name != L"..") a |= FILE_ATTRIBUTE_HIDDEN;
    // ARCHIVE marks a file with no other bit; a read-only one reports READONLY alone.
    if (a == 0) a = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    return a;
}

struct FindEntry {
    std::wstring name;
    struct stat st;
};

struct FindState {
    std::vector<FindEntry> entries;
    size_t next = 0;
};

void fill(const FindEntry& e, LPWIN32_FIND_DATAW data)
{
    *data = WIN32_FIND_DATAW();
    data->dwFileAttributes = attributesOf(e.st, e.name);
    data->ftCreationTime = fileTime(e.st.st_ctim);
    data->ftLastAccessTime = fileTime(e.st.st_atim);
    data->ftLastWriteTime = fileTime(e.st.st_mtim);
    unsigned long long size = S_ISDIR(e.st.st_mode) ? 0 : static_cast<unsigned long long>(e.st.st_size);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    size_t n = std::min(e.name.size(), static_cast<size_t>(MAX_PATH - 1));
    std::copy_n(e.name.begin(), n, data->cFileName);
    data->cFileName[n] = 0;
}

std::wstring upper(std::wstring s)
{
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towupper(c));
    return s;
}

}  // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW data)
{
    if (!pattern || !data) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring full = pattern;
    size_t cut = full.find_last_of(L"\\/");
    // The folder keeps its trailing separator, so that a pattern in the root still names the root.
    // A pattern ending in a separator leaves an empty mask, which matches no name and ends in
    // ERROR_FILE_NOT_FOUND.
    std::wstring folder = cut == std::wstring::npos ? L"." : full.substr(0, cut + 1);
    std::wstring mask = cut == std::wstring::npos ? full : full.substr(cut + 1);
    std::string native = hostsys::mapPath(folder);
    if (native.empty()) native = "/";
    DIR* dir = ::opendir(native.c_str());
    if (!dir) {
        failErrno();
        // With this, ERROR_FILE_NOT_FOUND is left to mean that the folder was read but nothing
        // matched.
        if (t_lastError == ERROR_FILE_NOT_FOUND) t_lastError = ERROR_PATH_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    // The whole folder is read now, so files created or deleted during the listing do not change
    // what FindNextFile returns.
    auto state = std::make_unique<FindState>();
    while (dirent* entry = ::readdir(dir)) {
        FindEntry e;
        e.name = hostsys::fromUtf8(entry->d_name);
        if (!matches(mask, e.name)) continue;
        std::string path = native + "/" + entry->d_name;
        if (::stat(path.c_str(), &e.st) != 0) continue;  // a dangling link is not an entry a listing can use
        state->entries.push_back(std::move(e));
    }
    ::closedir(dir);
    std::sort(state->entries.begin(), state->entries.end(), [](const FindEntry& a, const FindEntry& b) {
        auto rank = [](const std::wstring& n) { return n == L"." ? 0 : n == L".." ? 1 : 2; };
        if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
        std::wstring ua = upper(a.name), ub = upper(b.name);
        // Names differing only in case can stand side by side here, so the raw names decide the
        // tie: A.txt comes before a.txt. Without it their order would be whatever the sort left.
        return ua != ub ? ua < ub : a.name < b.name;
    });
    if (state->entries.empty()) {
        fail(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    fill(state->entries[0], data);
    state->next = 1;
    succeed();
    // Ownership passes to the caller, who must give the handle to FindClose once.
    return state.release();
}

BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATAW data)
{
    if (!find || find == INVALID_HANDLE_VALUE || !data) return fail(ERROR_INVALID_HANDLE);
    auto* state = static_cast<FindState*>(find);
    if (state->next >= state->entries.size()) return fail(ERROR_NO_MORE_FILES);
    fill(state->entries[state->next++], data);
    return succeed();
}

BOOL FindClose(HANDLE find)
{
    if (!find || find == INVALID_HANDLE_VALUE) return fail(ERROR_INVALID_HANDLE);
    delete static_cast<FindState*>(find);
    return succeed();
}

BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    if (!path) return fail(ERROR_INVALID_PARAMETER);
    if (::mkdir(hostsys::mapPath(path).c_str(), 0755) != 0) {
        if (errno == ENOENT) return fail(ERROR_PATH_NOT_FOUND);
        return failErrno();
    }
    return succeed();
}

BOOL RemoveDirectory(LPCWSTR path)
{
    if (!path) return fail(ERROR_INVALID_PARAMETER);
    // rmdir may report a folder with entries as EEXIST, which the general table would turn into
    // ERROR_ALREADY_EXISTS.
    if (::rmdir(hostsys::mapPath(path).c_str()) != 0) return errno == EEXIST ? fail(ERROR_DIR_NOT_EMPTY) : failErrno();
    return succeed();
}

BOOL DeleteFile(LPCWSTR path)
{
    if (!path) return fail(ERROR_INVALID_PARAMETER);
    std::string native = hostsys::mapPath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return failErrno();
    // unlink asks for write permission on the folder, not on the file, so the read-only refusal
    // has to be made here.
    if (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR)) return fail(ERROR_ACCESS_DENIED);
    if (::unlink(native.c_str()) != 0) return failErrno();
    return succeed();
}

BOOL CopyFile(LPCWSTR from, LPCWSTR to, BOOL failIfExists)
{
    if (!from || !to) return fail(ERROR_INVALID_PARAMETER);
    std::string source = hostsys::mapPath(from), target = hostsys::mapPath(to);
    std::string bytes;
    if (!hostsys::fileExists(source)) return fail(ERROR_FILE_NOT_FOUND);
    if (failIfExists && ::access(target.c_str(), F_OK) == 0) return fail(ERROR_FILE_EXISTS);
    if (!hostsys::readWholeFile(source, bytes)) return failErrno();
    // Only the contents are carried over; the source's times and permissions are not passed on.
    if (!hostsys::writeFileAtomically(target, bytes)) return fail(ERROR_ACCESS_DENIED);
    return succeed();
}

BOOL MoveFile(LPCWSTR from, LPCWSTR to)
{
    if (!from || !to) return fail(ERROR_INVALID_PARAMETER);
    std::string source = hostsys::mapPath(from), target = hostsys::mapPath(to);
    if (::access(source.c_str(), F_OK) != 0) return failErrno();
    // rename would silently replace an existing file, so a present target has to be ruled out
    // first.
    if (::access(target.c_str(), F_OK) == 0) return fail(ERROR_ALREADY_EXISTS);
    if (::rename(source.c_str(), target.c_str()) != 0) return failErrno();
    return succeed();
}

DWORD GetFileAttributes(LPCWSTR path)
{
    if (!path) {
        fail(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string native = hostsys::mapPath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) {
        failErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    std::wstring name = path;
    size_t cut = name.find_last_of(L"\\/");
    succeed();
    // The hidden test uses the name as the caller wrote it. A path ending in a separator gives an
    // empty name, which attributesOf accepts.
    return attributesOf(st, cut == std::wstring::npos ? name : name.substr(cut + 1));
}

BOOL SetFileAttributes(LPCWSTR path, DWORD attributes)
{
    if (!path) return fail(ERROR_INVALID_PARAMETER);
    std::string native = hostsys::mapPath(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0) return failErrno();
    mode_t mode = st.st_mode & 07777;
    // READONLY takes write permission from everyone, 0644 to 0444; without it only the owner gets
    // it back, 0444 to 0644.
    mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (::chmod(native.c_str(), mode) != 0) return failErrno();
    return succeed();
}

BOOL PathFileExists(LPCWSTR path) { return path && ::access(hostsys::mapPath(path).c_str(), F_OK) == 0; }

BOOL PathIsDirectory(LPCWSTR path)
{
    struct stat st;
    return path && ::stat(hostsys::mapPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FILE* _wfopen(const wchar_t* path, const wchar_t* mode)
{
    if (!path || !mode) return nullptr;
    // The letters 't' and 'b' are dropped before the mode is judged, so "rb" is a plain read and
    // "rb+" becomes "r+", which goes to the atomic stream.
    std::string m;
    for (const wchar_t* c = mode; *c; ++c)
        if (*c != L't' && *c != L'b') m.push_back(static_cast<char>(*c));
    // A file opened to be written is replaced in one piece when it is closed.
    if (m.find_first_of("wa+") != std::string::npos) return hostsys::openAtomicStream(hostsys::mapPath(path), m);
    return std::fopen(hostsys::mapPath(path).c_str(), m.c_str());
}

FILE* _tfopen(const wchar_t* path, const wchar_t* mode) { return _wfopen(path, mode); }

int _taccess(const wchar_t* path, int mode) { return path ? ::access(hostsys::mapPath(path).c_str(), mode) : -1; }
