// K37_TZZG: the text height of the grid's corner and cell label blocks, kept
// for the blocks laid later and given to the existing ones.
#include "base/settings/DistOptbook.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"
#include "soilcalc/commands/Commands.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/Regions.h"

void cmdSetCornerTextHeight()
{
    CString prompt;
    prompt.Format(_T("\n输入网格角点的文字高度<%0.3f>:"), g_gridLabelScale);
    double height = g_gridLabelScale;
    int rc = acedGetReal(prompt, &height);
    if (rc == RTNONE)
        height = g_gridLabelScale;
    else if (rc != RTNORM)
        return;
    if (height < 0.0001) return;
    g_gridLabelScale = height;
    AcDbObjectIdArray blocks;
    CStringArray layers;
    layers.Add(EarthworkLayer(_T("角点标高")));
    layers.Add(EarthworkLayer(_T("土方标注")));
    SelectOnLayers(_T("INSERT"), layers, blocks);
    const double target = TextToNumber(g_Optbook.drawScale) * height;
    for (int i = 0; i < blocks.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, blocks[i], AcDb::kForWrite) != Acad::eOk) continue;
        const double s = pRef->scaleFactors().sx;
        if (s != 0) pRef->transformBy(AcGeMatrix3d::scaling(target / s, pRef->position()));
        pRef->close();
    }
}
