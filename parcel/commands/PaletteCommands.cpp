// K37_DKSC: the generation palette, made on first use and shown.
#include "parcel/commands/Commands.h"

#include "parcel/commands/CommandScopes.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/ComponentInsertDlg.h"

// The palette is modeless and made on the heap, so it outlives the command; later calls show the
// same object again.
void cmdShowPalette()
{
    if (!g_pComponentInsertDlg) {
        parcelmodule::ResourceScope resources;
        CComponentInsertDlg* pPalette = new CComponentInsertDlg();
        pPalette->Create(IDD_COMPONENTINSERT, nullptr);
        g_pComponentInsertDlg = pPalette;
    }
    g_pComponentInsertDlg->ShowWindow(SW_SHOW);
}

void RefreshPaletteFields()
{
    // Does nothing before the palette exists or once its window is gone, so commands may call it
    // without checking.
    if (g_pComponentInsertDlg && g_pComponentInsertDlg->GetSafeHwnd())
        static_cast<CComponentInsertDlg*>(g_pComponentInsertDlg)->ShowValues();
}
