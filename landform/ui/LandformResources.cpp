/*
 * Hands the module handle to the RegisterTemplate of eight dialog classes, so that a template is
 * known before DoModal looks it up by IDD; CReadLsdFileDlg registers its popup menu there too.
 */
#include "landform/ui/LandformResources.h"

#include "landform/ui/DgxDlg.h"
#include "landform/ui/DxqmDlg.h"
#include "landform/ui/MendLsdDlg.h"
#include "landform/ui/ReadLsdFileDlg.h"
#include "landform/ui/SmallDialogs.h"

void RegisterLandformResources(HINSTANCE module)
{
    CDimLsdSet::RegisterTemplate(module);
    CBlfToLsdDlg::RegisterTemplate(module);
    CCreateMbDlg::RegisterTemplate(module);
    CDgxHeightSetDlg::RegisterTemplate(module);
    CReadLsdFileDlg::RegisterTemplate(module);
    CDgxDlg::RegisterTemplate(module);
    CDxqmDlg::RegisterTemplate(module);
    CMendLsdDlg::RegisterTemplate(module);
}
