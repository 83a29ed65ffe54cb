#pragma once
// What drawinglib exports to the plug-ins that open its library pane ("图库中心"). Link drawinglib and
// include this header.
#include "sys/CString.h"

#define DRAWINGLIB_EXPORT __attribute__((visibility("default")))

// Creates the pane, or shows it when it exists.
extern "C" DRAWINGLIB_EXPORT void AsdkVOCreateDC();
// Creates or shows the pane and selects, in its folder tree, what the path relative to the installation
// root names ("Sys\Customer\图库中心\图块库\建筑图库\公建图库": a library drawing without ".dwg", whose
// blocks are then listed; a folder is selected and lists nothing). Answers 1.
extern "C" DRAWINGLIB_EXPORT int SetADCPathName(const CString& relativePath);
// Shows (non-zero) or hides (0) the pane when it exists.
extern "C" DRAWINGLIB_EXPORT void ShowDockPane(int show);
// 1 when the pane exists, else 0.
extern "C" DRAWINGLIB_EXPORT int IsDockPaneCreate();
