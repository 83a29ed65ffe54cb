// K37_FGFH: division symbols from the symbol drawing, on their layer.
#include "parcel/commands/Commands.h"

#include "base/layer/LayerParam.h"
#include "base/util/HostWrappers.h"
#include "parcel/core/ParcelLayers.h"
#include "parcel/module/ParcelModule.h"
#include "parcel/ui/FgfhDlg.h"

void PlaceDivisionSymbols()
{
    CLayer layer(parcellayer::kSection, L"分规符号", 1);
    CString root;
    GetSoftPath(root);
    parcelmodule::ResourceScope resources;
    CFgfhDlg dialog(root + _T("Sys\\Customer\\图库中心\\图块库\\符号图例\\分规符号.dwg"));
    dialog.DoModal();
}
