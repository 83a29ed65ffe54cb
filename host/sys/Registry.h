#pragma once
// The registry as a per-user store in one file: keys are paths below a predefined root, values are
// strings, 32-bit numbers or bytes. Every change is written to the file at once (atomically), so a later
// run sees it. The file is $SUITE_REGISTRY, else ~/.config/siteplan/registry.txt; tests point it at
// their own folder with hostsys::setRegistryFile.
#include <string>

#include "sys/WinTypes.h"

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000UL)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001UL)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002UL)))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
typedef DWORD REGSAM;

LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                       LPSECURITY_ATTRIBUTES security, HKEY* result, DWORD* disposition);
LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
LSTATUS RegCloseKey(HKEY key);
// REG_SZ data is the wide string with its terminating NUL, sizes in bytes, as on the platform.
LSTATUS RegSetValueEx(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null only the type and size are given; a buffer too small gives ERROR_MORE_DATA and the size.
LSTATUS RegQueryValueEx(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LSTATUS RegDeleteValue(HKEY key, LPCWSTR name);
// Deletes a key that has no sub-keys.
LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey);

namespace hostsys {

void setRegistryFile(const std::string& nativePath);

}  // namespace hostsys
