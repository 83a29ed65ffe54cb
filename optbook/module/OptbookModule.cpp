/*
 * Keeps the module folder and derives its parent from it.
 */
#include "optbook/module/OptbookModule.h"

CString g_ModuleFolder;

void GetModuleRoot(CString& root)
{
    // For C:\App\Mod the cut is 6, which gives C:\App\.
    const int cut = g_ModuleFolder.ReverseFind(_T('\\'));
    root = cut < 0 ? CString() : g_ModuleFolder.Left(cut + 1);
}
