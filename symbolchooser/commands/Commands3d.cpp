/*
 * Each command runs one modal dialog on a fixed drawing below the library root.
 */
#include "symbolchooser/commands/Commands3d.h"

#include "symbolchooser/module/SymbolchooserModule.h"
#include "symbolchooser/library/LibraryPaths.h"
#include "symbolchooser/ui/DrawSwJzDlg.h"
#include "symbolchooser/ui/InsertSwcDlg.h"

void cmdInsert3dVehicle()
{
    // Declared before the dialog so that it also outlives it. The root is joined without a
    // separator and must end in a backslash.
    symbolchooser::ResourceScope resources;
    symbolchooser::CInsertSwcDlg dialog;
    dialog.m_drawingPath = LibraryRoot() + _T("三维车辆\\三维车.dwg");
    dialog.DoModal();
}

void cmdInsert3dBuilding()
{
    symbolchooser::ResourceScope resources;
    symbolchooser::CDrawSwJzDlg dialog;
    dialog.m_drawingPath = LibraryRoot() + _T("建筑图库\\住宅图库.dwg");
    dialog.DoModal();
}
