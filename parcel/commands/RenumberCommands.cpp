// K37_BMCP: the code dialog over the labels.
#include "parcel/commands/RenumberCommands.h"

#include "ed/AcEdWinMsg.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/OrderCodeDlg.h"

void cmdRenumberLabels()
{
    parcelmodule::ResourceScope resources;
    COrderCodeDlg dialog(CWnd::FromHandle(adsw_acadMainWnd()));
    dialog.DoModal();
}
