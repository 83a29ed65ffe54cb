#pragma once
// The platform's file calls over this file system: every path goes through mapPath (WinPath.h), so
// module code keeps its backslashes and its letter case. Failures set GetLastError as the platform does.
#include <cstdio>

#include "sys/WinTypes.h"

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(-1))

typedef struct _WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
} WIN32_FIND_DATAW, WIN32_FIND_DATA, *LPWIN32_FIND_DATAW, *LPWIN32_FIND_DATA;

// Folder listing: the entries of the pattern's folder whose names match its last component ("*.*",
// "*.dwg", "a?c.txt"; case-insensitive), "." and ".." first when the pattern takes them, then the others
// in a fixed order (by name, letter case ignored), so listings are the same on every machine.
HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

BOOL CreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectory(LPCWSTR path);  // an empty folder only
BOOL DeleteFile(LPCWSTR path);       // not a read-only file
BOOL CopyFile(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
BOOL MoveFile(LPCWSTR from, LPCWSTR to);
DWORD GetFileAttributes(LPCWSTR path);
// READONLY clears the write permission, NORMAL (or no READONLY) restores it; other bits are ignored.
BOOL SetFileAttributes(LPCWSTR path, DWORD attributes);
BOOL PathFileExists(LPCWSTR path);
BOOL PathIsDirectory(LPCWSTR path);

// The runtime's file opening with a mapped path (mode as for fopen; "t" and "b" are accepted). A file opened
// to be written ("w", "a", "+") is replaced in one atomic write when the stream is closed: until then the
// old file stays whole, and a failed write (fclose answers EOF) leaves it as it was.
FILE* _tfopen(const wchar_t* path, const wchar_t* mode);
FILE* _wfopen(const wchar_t* path, const wchar_t* mode);
int _taccess(const wchar_t* path, int mode);
