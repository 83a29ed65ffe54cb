#pragma once
// Private-profile (INI) files with the platform's semantics: sections and keys match without regard to
// letter case, values are trimmed and lose one pair of enclosing quotes, results are cut to the caller's
// buffer (a value to size - 1 characters; the NUL-separated lists to size - 2). Reads answer from a parsed
// copy of the file kept per path while the file keeps its identity, size and time stamps on disk, so an
// edit by any program is seen on the next call; a write through these calls drops the copy. Writing
// replaces one key's value in place, creates the file and the section when missing, and keeps every other
// byte of the file and its encoding (code page 936, UTF-8 or UTF-16 with a mark).
// A malformed line is reported once, naming the file and the line, and takes no part in lookups.
#include "sys/WinTypes.h"

DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR returned, DWORD size,
                              LPCWSTR fileName);
UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR fileName);
DWORD GetPrivateProfileSection(LPCWSTR section, LPWSTR returned, DWORD size, LPCWSTR fileName);
DWORD GetPrivateProfileSectionNames(LPWSTR returned, DWORD size, LPCWSTR fileName);
// A null value deletes the key; a null key deletes the section. False (file unchanged) when the file
// cannot be read or written, or the value has no form in the file's encoding.
BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

// Narrow forms: text is UTF-8; a cut value never splits a character.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR returned, DWORD size,
                               LPCSTR fileName);
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
