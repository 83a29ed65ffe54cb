// K37_xgjszrlsd / K37_xgjssjlsd: spot heights checked against a range and corrected in their dialog.
#include "landform/module/LandformModule.h"
#include "landform/commands/Commands.h"
#include "landform/ui/MendLsdDlg.h"

void CheckSpotHeights(int natural)
{
    landformmodule::ResourceScope resources;
    CMendLsdDlg dialog(natural);
    dialog.DoModal();
}
