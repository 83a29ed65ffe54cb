/*
 * Hatches an outline and lets the user tune the scale by eye: the hatch is made before the first
 * prompt, and each accepted number updates that same entity instead of adding another. The hatch
 * id held by the loop decides between making and updating, and the scale is the caller's variable,
 * so the last number outlives the command.
 */
#include "green/plan/OutlineHatches.h"

#include <cmath>

#include "base/hatch/HatchMake.h"
#include "db/AcCmColor.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "ed/acedads.h"

double g_forestHatchScale = 1.0;
int g_forestHatchUnit = 1;
double g_shrubHatchScale = 1.0;
int g_shrubHatchUnit = 1;

namespace {

// Makes the hatch at the scale, or gives the existing one the scale anew.
void HatchAt(AcDbObjectId outlineId, const CString& pattern, double scale, double angle, AcDbObjectId& hatchId)
{
    // The id stays null when making fails, so the next number typed tries again.
    if (hatchId.isNull()) {
        AcDbObjectIdArray boundary;
        boundary.append(outlineId);
        hatchId = AddAssociativeHatch(pattern, boundary, 256, angle, scale);
        return;
    }
    AcDbObjectPointer<AcDbHatch> hatch(hatchId, AcDb::kForWrite);
    if (hatch.openStatus() != Acad::eOk) return;
    hatch->setPatternScale(scale);
    hatch->setNormal(AcGeVector3d::kZAxis);
    // The pattern is set after the scale so that its lines are built at the new scale;
    // evaluateHatch then recomputes the hatch. The angle is used just when the hatch is made.
    hatch->setPattern(AcDbHatch::kPreDefined, pattern);
    hatch->evaluateHatch();
}

// Asks for a new scale: true with a number above 0 (others are refused and asked again), false on Enter or
// Esc.
bool AskScale(const ACHAR* format, double& scale)
{
    for (;;) {
        CString prompt;
        prompt.Format(format, scale);
        ads_real value = scale;
        // Enter and Esc both return something other than RTNORM and leave the scale as it was.
        if (acedGetReal(prompt, &value) != RTNORM) return false;
        if (value > 0.0 && std::isfinite(value)) {
            scale = value;
            return true;
        }
        acutPrintf(_T("\n填充比例必须大于0"));
    }
}

}  // namespace

// Colour index 256 means by layer. The id starts null and is returned so when no hatch was made.
AcDbObjectId AddAssociativeHatch(const CString& pattern, const AcDbObjectIdArray& boundaryIds, int colorIndex,
                                 double angle, double scale)
{
    AcCmColor color;
    color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    AcDbObjectId hatchId;
    dist_ent_hatch(pattern, boundaryIds, color, angle, scale, hatchId);
    return hatchId;
}

void HatchWithScalePrompt(AcDbObjectId outlineId, const CString& pattern, double& scale, double angle)
{
    AcDbObjectId hatchId;
    do HatchAt(outlineId, pattern, scale, angle, hatchId);
    while (AskScale(_T("\n输入填充比例[回车继续..]<%0.3f>:"), scale));
}

// One number drives both hatches: a scale of 2 gives 2 for the first pattern and 0.5 for the
// second.
void DoubleHatchWithScalePrompt(AcDbObjectId outlineId, const CString& first, const CString& second, double& scale,
                                double angle)
{
    AcDbObjectId firstId, secondId;
    do {
        HatchAt(outlineId, first, scale, angle, firstId);
        HatchAt(outlineId, second, scale * 0.25, angle, secondId);
    } while (AskScale(_T("\n输入填充比例<%0.3f>:"), scale));
}
