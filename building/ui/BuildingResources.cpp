/*
 * Passes one module handle to the static RegisterTemplate of nineteen dialog classes and then to
 * the function that draws their pictures. No dialog object is needed, so this can run at load, and
 * it has to run before a dialog looks its template up by id in that module.
 */
#include "building/ui/BuildingResources.h"

#include "building/ui/CreateWinDialog.h"
#include "building/ui/DialogPictures.h"
#include "building/ui/DimJzCodeDlg.h"
#include "building/ui/DrawBuildingDlg.h"
#include "building/ui/DrawFmgDlg.h"
#include "building/ui/DrawHjDlg.h"
#include "building/ui/DrawZlDlg.h"
#include "building/ui/EconomyTargetDlg.h"
#include "building/ui/JzTableDlg.h"
#include "building/ui/PropertyDialogs.h"
#include "building/ui/RoofDialogs.h"
#include "building/ui/SiteDialogs.h"
#include "building/ui/TcwDlg.h"
#include "building/ui/TlZbDlg.h"

void RegisterBuildingDialogs(HINSTANCE module)
{
    CDrawBuildingDlg::RegisterTemplate(module);
    CBldTypeDlg::RegisterTemplate(module);
    CMendLayerDlg::RegisterTemplate(module);
    CJzTcDlg::RegisterTemplate(module);
    CDimJzCodeDlg::RegisterTemplate(module);
    CJzTableDlg::RegisterTemplate(module);
    CJzTblDlg::RegisterTemplate(module);
    CTlZbDlg::RegisterTemplate(module);
    CEconomyTargetDlg::RegisterTemplate(module);
    CDrawWqDlg::RegisterTemplate(module);
    CDrawCkDlg::RegisterTemplate(module);
    CDrawCygDlg::RegisterTemplate(module);
    CDrawDcDlg::RegisterTemplate(module);
    CTcwDlg::RegisterTemplate(module);
    CDrawPwdDlg::RegisterTemplate(module);
    CCreateWinDialog::RegisterTemplate(module);
    CDrawFmgDlg::RegisterTemplate(module);
    CDrawZlDlg::RegisterTemplate(module);
    CDrawHjDlg::RegisterTemplate(module);
    // The pictures have bitmap ids of their own, so a new one is added inside that function and
    // not in this list.
    RegisterDialogPictures(module);
}
