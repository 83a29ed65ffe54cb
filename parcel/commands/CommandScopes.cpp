/*
 * Two scope guards that act when constructed and undo it when destroyed, so an early return
 * restores the state too.
 */
#include "parcel/commands/CommandScopes.h"

#include "base/settings/DistOptbook.h"
#include "parcel/module/ParcelModule.h"
#include "win/AcUiDialog.h"

PaletteHidden::PaletteHidden()
{
    if (g_pComponentInsertDlg && g_pComponentInsertDlg->GetSafeHwnd()) g_pComponentInsertDlg->ShowWindow(SW_HIDE);
}

PaletteHidden::~PaletteHidden()
{
    // Tested anew, as the palette may have been destroyed during the scope.
    if (g_pComponentInsertDlg && g_pComponentInsertDlg->GetSafeHwnd()) g_pComponentInsertDlg->ShowWindow(SW_SHOW);
}

ReactorsPaused::ReactorsPaused() { g_Optbook.reactorsEnabled = 0; }
ReactorsPaused::~ReactorsPaused() { g_Optbook.reactorsEnabled = 1; }
