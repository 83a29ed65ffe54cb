#pragma once
// The application object of drawinglib: the host talks to the module through acrxEntryPoint.
#include "drawinglib/DrawinglibExport.h"
#include "ed/acrx.h"
#include "sys/WinTypes.h"

class CDrawinglib2004App {
public:
    AcRx::AppRetCode On_kInitAppMsg(void* pkt);
    AcRx::AppRetCode On_kUnloadAppMsg(void* pkt);
};

extern "C" DRAWINGLIB_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, void* reserved);
extern "C" DRAWINGLIB_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* pkt);
