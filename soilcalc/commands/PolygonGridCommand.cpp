// K37_TFWG: a grid on each closed outline the user picks, with the frame of the layout dialog.
#include "base/layer/LayerParam.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/PolygonGrid.h"
#include "soilcalc/ui/TfwgDlg.h"

void cmdPolygonGrid()
{
    const AcDbObjectId cornerBlock = ImportGridBlock(L"jdbg");
    if (cornerBlock.isNull()) return;
    const AcDbObjectId labelBlock = ImportGridBlock(L"wgbz");
    if (labelBlock.isNull()) return;
    GridFrame frame;
    {
        soilcalcmodule::ResourceScope resources;
        CTfwgDlg::RegisterTemplate(soilcalcmodule::Instance());
        CTfwgDlg dialog;
        if (dialog.DoModal() != IDOK) return;
        frame = dialog.m_frame;
    }
    for (;;) {
        AcDbObjectId outline = PickClosedOutline();
        if (outline.isNull()) return;
        acutPrintf(_T("\n"));
        CLayer layer(_T("土方"), _T("土方网格"), 1);
        // An outline without a region record is region −1 for its cells and gets a record saying so.
        CTfqy region;
        if (!region.GetFrom(outline)) region.number = -1;
        if (!BuildPolygonGrid(frame, outline, cornerBlock, labelBlock, region.number)) continue;
        region.alpha = frame.alpha;
        region.beta = frame.beta;
        region.spacingH = frame.e;
        region.spacingV = frame.f;
        region.originX = frame.origin.x;
        region.originY = frame.origin.y;
        region.SetTo(outline);
    }
}
