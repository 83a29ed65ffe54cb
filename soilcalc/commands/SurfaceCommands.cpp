/*
 * Asks for a height exaggeration, starting from the stored one, and either draws every region's
 * surface with it or converts the faces already drawn from the old factor to the new. Both
 * commands store the factor, which the next rescale divides by, so it must match the z of the
 * drawn faces.
 */
#include "soilcalc/commands/SurfaceCommands.h"

#include <algorithm>

#include "base/layer/LayerParam.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/regions/GridSurface.h"
#include "soilcalc/regions/Regions.h"

namespace {

// A scale read or typed: above 0; a stored value that is not counts as 1.
double StoredScale()
{
    double scale = 1;
    if (!ReadSurfaceScale(scale) || !(scale > 0)) scale = 1;
    return scale;
}

// Asks for the exaggeration (above 0, Enter keeps the default); false on cancel.
bool AskScale(double& scale)
{
    CString prompt;
    prompt.Format(_T("\n输入高程放大倍数<%0.1f>:"), scale);
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    // A separate variable keeps scale as it was on Enter or cancel.
    double typed = scale;
    const int rc = acedGetReal(prompt, &typed);
    if (rc == RTNORM) scale = typed;
    return rc == RTNORM || rc == RTNONE;
}

}  // namespace

void cmdGridSurface()
{
    CLayer layer(_T("土方"), _T("土方网格曲面"), 1);
    double scale = StoredScale();
    if (!AskScale(scale)) return;
    AcDbObjectIdArray ids;
    AcArray<int> numbers;
    CollectRegions(ids, numbers);
    if (numbers.isEmpty()) return;
    for (int i = 0; i < numbers.length(); ++i) DrawRegionSurface(numbers[i], scale);
    WriteSurfaceScale(scale);
}

void cmdRescaleSurface()
{
    const double old = StoredScale();
    double scale = old;
    if (!AskScale(scale)) return;
    WriteSurfaceScale(scale);
    AcDbObjectIdArray faces;
    SelectOnLayer(_T("3DFACE"), EarthworkLayer(_T("土方网格曲面")), faces);
    // At least 1, so that the meter has a range even without faces.
    acedSetStatusBarProgressMeter(_T("\n正在修改曲.."), 0, std::max(faces.length(), 1));
    for (int i = 0; i < faces.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        AcDbFace* pFace = nullptr;
        if (acdbOpenObject(pFace, faces[i], AcDb::kForWrite) != Acad::eOk) continue;
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d p;
            pFace->getVertexAt(k, p);
            // Takes the old factor out and puts the new one in: z 30 drawn at 2 becomes 30 × 5 / 2
            // = 75 at 5. StoredScale keeps old above 0, so the division holds.
            p.z = p.z * scale / old;
            pFace->setVertexAt(k, p);
        }
        pFace->close();
    }
    acedRestoreStatusBar();
}
