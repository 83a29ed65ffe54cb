/*
 * Derives the library's paths from g_moduleFolder and decides by name what counts as a drawing, a
 * block or a protected item. The paths are rebuilt on each call, so they follow the folder once it
 * is set.
 */
#include "symbolchooser/library/LibraryPaths.h"

CString g_moduleFolder;

CString GetInstallRoot()
{
    // For "C:\App\Plug" this yields "C:\App\"; without a backslash the root is empty.
    int slash = g_moduleFolder.ReverseFind(_T('\\'));
    return slash < 0 ? CString() : g_moduleFolder.Left(slash + 1);
}

CString LibraryRoot() { return GetInstallRoot() + _T("Sys\\Customer\\图库中心\\"); }
CString BlockLibraryRoot() { return LibraryRoot() + _T("图块库"); }
CString UserLibraryRoot() { return LibraryRoot() + _T("用户图库"); }
CString DwgLibIniPath() { return GetInstallRoot() + _T("Sys\\Customer\\图库中心") + _T("\\dwglib.ini"); }
CString ColorListPath() { return GetInstallRoot() + _T("Sys\\Customer\\图库中心\\填充库\\颜色索引.txt"); }
CString FolderIconsPath() { return g_moduleFolder + _T("\\BMP\\FileType16X16.bmp"); }

bool IsLibraryDrawingFile(const CString& fileName)
{
    return fileName.Find(_T(".dwg")) >= 0 || fileName.Find(_T(".DWG")) >= 0;
}

CString LibraryDrawingTitle(const CString& fileName)
{
    CString lower = fileName;
    lower.MakeLower();
    int at = lower.Find(_T(".dwg"));
    // Cuts four characters at the first match and keeps what follows.
    return at < 0 ? fileName : fileName.Left(at) + fileName.Mid(at + 4);
}

bool IsLibraryBlockName(const CString& blockName) { return !blockName.IsEmpty() && blockName.Find(_T('*')) < 0; }

bool IsHatchFolder(const CString& folderName) { return folderName == _T("填充库"); }

bool IsColorFillDrawing(const CString& folderName, const CString& drawingTitle)
{
    return IsHatchFolder(folderName) && drawingTitle == _T("真彩填充");
}

bool IsProtectedFolder(const CString& folderName) { return folderName == _T("新用户图"); }

bool IsProtectedDrawing(const CString& drawingTitle) { return drawingTitle == _T("用户图例"); }

bool IsBelowUserLibrary(const CString& path)
{
    // The closing backslash keeps a sibling folder whose name merely begins with the root's from
    // matching, and the length test excludes the root itself.
    CString root = UserLibraryRoot() + _T("\\");
    return path.GetLength() > root.GetLength() && path.Left(root.GetLength()).CompareNoCase(root) == 0;
}
