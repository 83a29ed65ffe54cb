/*
 * Gives the window model its handle, geometry and message types, and the macros that pack two
 * 16-bit halves into one message parameter and take them apart again. The packers mask each half
 * before shifting, so stray high bits can't leak into the other half; the signed readers restore
 * the sign that a 16-bit half loses on the way. Colours and integer resource ids are packed by the
 * same kind of casting.
 */
#pragma once
// Basic types of the window model: handles, rectangles, points, message parameters and their packing macros.
#include "sys/WinTypes.h"

#define DECLARE_WIN_HANDLE(name) HOST_DECLARE_HANDLE(name)

DECLARE_WIN_HANDLE(HMENU);
DECLARE_WIN_HANDLE(HICON);
DECLARE_WIN_HANDLE(HDC);
DECLARE_WIN_HANDLE(HPEN);
DECLARE_WIN_HANDLE(HBRUSH);
DECLARE_WIN_HANDLE(HFONT);
DECLARE_WIN_HANDLE(HBITMAP);
DECLARE_WIN_HANDLE(HRGN);
DECLARE_WIN_HANDLE(HPALETTE);
DECLARE_WIN_HANDLE(HACCEL);
DECLARE_WIN_HANDLE(HIMAGELIST);
// The same type as HICON, so a cursor passes to icon calls without a cast and overloads can't tell
// the two apart.
typedef HICON HCURSOR;
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef struct _TREEITEM* HTREEITEM;
typedef WORD ATOM;
typedef int INT;
typedef unsigned short USHORT;
typedef short SHORT;
typedef long long INT64;
typedef UINT* PUINT;
typedef int* LPINT;
typedef BOOL* LPBOOL;
typedef ULONG_PTR SIZE_T;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
typedef POINT* LPPOINT;
struct POINTS {
    SHORT x = 0;
    SHORT y = 0;
};
struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};
typedef SIZE* LPSIZE;
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};
typedef MSG* LPMSG;

#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a)&0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b)&0xff))) << 8))
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a)&0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b)&0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l)&0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w)&0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The step through DWORD keeps a set top bit from sign-extending when the result widens to 64
// bits: (0, 0x8000) gives 0x80000000, not 0xFFFFFFFF80000000.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short keeps negative coordinates: a low word of 0xFFF6 reads as -10, where LOWORD
// alone gives 65526.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))

// Red sits in the low byte: RGB(0x11, 0x22, 0x33) is 0x00332211.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u
#define CLR_INVALID 0xFFFFFFFFu

// Carries a 16-bit id in a pointer that must not be dereferenced; IS_INTRESOURCE tells it from a
// real name.
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#ifndef APIENTRY
#define APIENTRY
#endif

int MulDiv(int number, int numerator, int denominator);
