#pragma once
// Hatches of forest and shrub outlines: associative hatches that follow their outline, made once and then
// rescaled while the user types scales at the prompt; and the hatch scales kept per command.
#include "db/AcDbObjectId.h"
#include "sys/CString.h"

// Hatch scales of K37_SL and K37_GM with their unit flags (1 while the scale is meant for metres), kept
// from load to unload.
extern double g_forestHatchScale;
extern int g_forestHatchUnit;
extern double g_shrubHatchScale;
extern int g_shrubHatchUnit;

// A hatch of the predefined pattern with one loop per boundary, the colour index, angle and scale, appended
// to the current space; the boundaries carry it as a reactor. Null when no loop could be filled.
AcDbObjectId AddAssociativeHatch(const CString& pattern, const AcDbObjectIdArray& boundaryIds, int colorIndex,
                                 double angle, double scale);
// One hatch over the outline, rescaled after every number typed at
// "\n输入填充比例[回车继续..]<%0.3f>:" until Enter or Esc; the scale keeps the last number. A number that is
// not above 0 is refused ("\n填充比例必须大于0") and asked again.
void HatchWithScalePrompt(AcDbObjectId outlineId, const CString& pattern, double& scale, double angle);
// Two hatches over the outline, the second at a quarter of the scale, at "\n输入填充比例<%0.3f>:".
void DoubleHatchWithScalePrompt(AcDbObjectId outlineId, const CString& first, const CString& second, double& scale,
                                double angle);
