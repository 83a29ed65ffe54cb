/*
 * Gives platform type names fixed meanings on this host, so that code written for them compiles
 * with the same integer widths. Types of 32 bits are built on <cstdint> rather than long, which
 * has 64 bits on 64-bit Linux, and the pointer-sized ones follow the host's pointers.
 */
#pragma once
// Character and integer types of the host's Unicode generation: every TCHAR is one wchar_t.
#include <cstdint>
#include <cwchar>

typedef wchar_t TCHAR;
typedef wchar_t WCHAR;
typedef wchar_t ACHAR;
typedef char CHAR;
typedef const wchar_t* LPCTSTR;
typedef wchar_t* LPTSTR;
typedef const wchar_t* LPCWSTR;
typedef wchar_t* LPWSTR;
typedef const char* LPCSTR;
typedef char* LPSTR;

#ifndef _T
// Pastes L onto the argument as written, so it works for literals only: _T("a") gives L"a", but a
// macro name would not be expanded first.
#define _T(x) L##x
#endif
#ifndef _TEXT
#define _TEXT(x) L##x
#endif
#ifndef TEXT
#define TEXT(x) L##x
#endif
#ifndef ACRX_T
#define ACRX_T(x) L##x
#endif

// An int and not bool, so it can hold values other than 0 and 1; test it against zero, not against
// TRUE.
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef unsigned int UINT;
typedef std::int64_t LONGLONG;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef std::uintptr_t DWORD_PTR;
typedef INT_PTR LRESULT;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef std::uint32_t COLORREF;

namespace Adesk {
typedef std::int8_t Int8;
typedef std::int16_t Int16;
typedef std::int32_t Int32;
typedef std::int64_t Int64;
typedef std::uint8_t UInt8;
typedef std::uint16_t UInt16;
typedef std::uint32_t UInt32;
typedef std::uint64_t UInt64;
typedef std::intptr_t IntPtr;
typedef std::uintptr_t UIntPtr;
typedef std::intptr_t LongPtr;
typedef std::uintptr_t ULongPtr;
typedef bool Boolean;
typedef std::uint8_t UChar;
const bool kFalse = false;
const bool kTrue = true;
}  // namespace Adesk
