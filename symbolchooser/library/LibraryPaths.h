#pragma once
// Where the block library lies below the installation root, and what in it counts as an item.
// Every path is the platform's form: backslashes, the installation root ending with one.
#include "sys/CString.h"

// The folder that holds the plug-in file, without a trailing backslash; set when the plug-in starts.
extern CString g_moduleFolder;

// g_moduleFolder cut after its last backslash: the parent of the plug-in's folder, with a trailing backslash.
CString GetInstallRoot();

CString LibraryRoot();       // ...\Sys\Customer\图库中心\ (trailing backslash)
CString BlockLibraryRoot();  // ...\图库中心\图块库
CString UserLibraryRoot();   // ...\图库中心\用户图库
CString DwgLibIniPath();     // ...\图库中心\dwglib.ini
CString ColorListPath();     // ...\图库中心\填充库\颜色索引.txt
CString FolderIconsPath();   // <module folder>\BMP\FileType16X16.bmp

// A file name that holds ".dwg" in either case is a library drawing; it is shown without that extension.
bool IsLibraryDrawingFile(const CString& fileName);
CString LibraryDrawingTitle(const CString& fileName);
// Anonymous blocks, the spaces and any name with an asterisk are never items.
bool IsLibraryBlockName(const CString& blockName);
// The blocks of every drawing in a folder named exactly "填充库" are hatch patterns by name; the drawing
// "真彩填充" there holds the colour fills.
bool IsHatchFolder(const CString& folderName);
bool IsColorFillDrawing(const CString& folderName, const CString& drawingTitle);

// The pane's protected names: "新用户图" and "用户图例" are never deleted, and folders and drawings are made
// or deleted below the user library only.
bool IsProtectedFolder(const CString& folderName);
bool IsProtectedDrawing(const CString& drawingTitle);
bool IsBelowUserLibrary(const CString& path);
