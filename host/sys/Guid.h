#pragma once
// The platform's 128-bit class and interface identifier.
#include "sys/Tchar.h"

struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef struct _GUID GUID;
typedef struct _GUID CLSID;
