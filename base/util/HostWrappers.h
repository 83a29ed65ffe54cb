#pragma once
// Small wrappers of host calls that every plug-in needs: the installation root, system variables, command
// strings for the current document, the command line, the graphics queue, loaded applications and
// folder listings. None of them shows a message.
#include "base/BaseExport.h"
#include "sys/CString.h"
#include "sys/AfxColl.h"

// The installation root: the parent of base's module folder, with a trailing backslash ("" before base
// has started).
BASE_EXPORT void GetSoftPath(CString& path);

// System variables travel as 16-bit integers or reals; a refused value is not reported. Reading an unknown
// variable leaves the placeholder 23 (23.0) in the out value.
BASE_EXPORT void CAD_SetvarInt(CString name, int value);
BASE_EXPORT void CAD_SetvarReal(CString name, double value);
BASE_EXPORT void CAD_GetVarInt(CString name, int& value);
BASE_EXPORT void CAD_GetVarReal(CString name, double& value);

// Queues the text, ended by exactly one line end, for the current document; it runs once the caller has
// returned to the host, as if typed. The flag has no effect.
BASE_EXPORT void CAD_SendStringToExecute(CString command, bool flag);
// Cancels what runs on the command line (two Escapes) and shows a fresh prompt; 0 without a document window.
BASE_EXPORT int ClearAcadCmdLine();
// Draws the queued graphics of the current document.
BASE_EXPORT void CAD_FlushAcadGraphicsQueue();
// True when a loaded application has the name, letter case ignored ("base.arx").
BASE_EXPORT bool isModuleLoaded(const wchar_t* appName);

// Appends the names of the folder's entries that contain the extension in upper or lower case, with the
// extension removed from their end; an empty extension takes every entry ("." and ".." included).
BASE_EXPORT void GetFileNameByDir(CString folder, CString extension, CStringArray& names);
BASE_EXPORT void dist_file_getNameByDir(CString folder, CString extension, CStringArray& names);
// Appends the names of the folder's sub-folders.
BASE_EXPORT void GetSubDir(CString folder, CStringArray& names);
