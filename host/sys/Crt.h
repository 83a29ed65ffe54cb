#pragma once
// The C runtime as the host's modules saw it: printf-family formatting that rounds an exact half away
// from zero and prints three exponent digits, and atof/atoi that take the leading number only
// (no "inf", no hexadecimal) and give 0 where there is none. Module code formats user-visible numbers
// through these, never through glibc's printf.
#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <strings.h>

#include "sys/Tchar.h"

namespace hostsys {

std::wstring crtFormatV(const wchar_t* format, va_list args);
std::wstring crtFormat(const wchar_t* format, ...);
std::string crtFormatNarrowV(const char* format, va_list args);
std::string crtFormatNarrow(const char* format, ...);

double crtAtof(const wchar_t* text);
double crtAtof(const char* text);
int crtAtoi(const wchar_t* text);
int crtAtoi(const char* text);
long crtAtol(const wchar_t* text);

// A seedable source behind rand()/srand() so tests are deterministic (the platform's LCG).
int crtRand();
void crtSrand(unsigned int seed);

}  // namespace hostsys

inline double _ttof(const wchar_t* s) { return hostsys::crtAtof(s); }
inline double _tstof(const wchar_t* s) { return hostsys::crtAtof(s); }
inline double _wtof(const wchar_t* s) { return hostsys::crtAtof(s); }
inline int _ttoi(const wchar_t* s) { return hostsys::crtAtoi(s); }
inline int _tstoi(const wchar_t* s) { return hostsys::crtAtoi(s); }
inline int _wtoi(const wchar_t* s) { return hostsys::crtAtoi(s); }
inline long _ttol(const wchar_t* s) { return hostsys::crtAtol(s); }
inline long _wtol(const wchar_t* s) { return hostsys::crtAtol(s); }

inline size_t _tcslen(const wchar_t* s) { return std::wcslen(s); }
inline wchar_t* _tcscpy(wchar_t* d, const wchar_t* s) { return std::wcscpy(d, s); }
inline wchar_t* _tcsncpy(wchar_t* d, const wchar_t* s, size_t n) { return std::wcsncpy(d, s, n); }
inline wchar_t* _tcscat(wchar_t* d, const wchar_t* s) { return std::wcscat(d, s); }
inline int _tcscmp(const wchar_t* a, const wchar_t* b) { return std::wcscmp(a, b); }
inline int _tcsncmp(const wchar_t* a, const wchar_t* b, size_t n) { return std::wcsncmp(a, b, n); }
int _tcsicmp(const wchar_t* a, const wchar_t* b);
int _tcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
inline const wchar_t* _tcsstr(const wchar_t* s, const wchar_t* t) { return std::wcsstr(s, t); }
inline wchar_t* _tcsstr(wchar_t* s, const wchar_t* t) { return std::wcsstr(s, t); }
inline const wchar_t* _tcschr(const wchar_t* s, wchar_t c) { return std::wcschr(s, c); }
inline wchar_t* _tcschr(wchar_t* s, wchar_t c) { return std::wcschr(s, c); }
inline const wchar_t* _tcsrchr(const wchar_t* s, wchar_t c) { return std::wcsrchr(s, c); }
inline wchar_t* _tcsrchr(wchar_t* s, wchar_t c) { return std::wcsrchr(s, c); }
wchar_t* _tcsupr(wchar_t* s);
wchar_t* _tcslwr(wchar_t* s);
inline int _wcsicmp(const wchar_t* a, const wchar_t* b) { return _tcsicmp(a, b); }
inline int _stricmp(const char* a, const char* b) { return ::strcasecmp(a, b); }

// Unchecked like the runtime's own: the caller's buffer must be large enough.
int _stprintf(wchar_t* buffer, const wchar_t* format, ...);
int _stprintf_s(wchar_t* buffer, size_t size, const wchar_t* format, ...);
int _sntprintf(wchar_t* buffer, size_t count, const wchar_t* format, ...);
int _tcscpy_s(wchar_t* dest, size_t size, const wchar_t* src);
