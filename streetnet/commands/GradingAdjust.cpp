// K37_BGSF, K37_PDSF, K37_ZJBG and K37_JTFX: scaling elevation and slope labels, raising or lowering the
// elevations written in elevation labels, and reversing slope arrows.
#include <cmath>

#include "base/block/BlockAttributes.h"
#include "streetnet/commands/CommandInput.h"
#include "streetnet/commands/Grading.h"
#include "streetnet/commands/GradingLabels.h"
#include "streetnet/core/Grading.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedads.h"

namespace {

// The last factors and the last step stay here between runs, and each prompt offers them as its
// default. Elevation and slope labels have separate factors.
double g_slopeScale = 2.0;
double g_elevationScale = 2.0;
double g_increment = 1.0;

// The argument is both the default shown and the place for the answer, so a command that passes
// its file variable gets the new default for its next run.
bool AskFactor(double& factor)
{
    CString prompt;
    prompt.Format(_T("\n输入放大倍数<%0.2f>:"), factor);
    return AskReal(prompt, factor);
}

// Block references scaled about their insertion points (attributes with them), texts grown in place.
void ScaleLabels(const AcDbObjectIdArray& ids, double factor)
{
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* pEnt = nullptr;
        if (acdbOpenObject(pEnt, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        // Scaling about the insertion point keeps a label where it marks the ground. An entity
        // that is neither a block reference nor a text is closed unchanged.
        if (AcDbBlockReference* pRef = AcDbBlockReference::cast(pEnt))
            pRef->transformBy(AcGeMatrix3d::scaling(factor, pRef->position()));
        else if (AcDbText* pText = AcDbText::cast(pEnt))
            pText->setHeight(pText->height() * factor);
        pEnt->close();
    }
}

}  // namespace

void cmdScaleElevationLabels()
{
    AcDbObjectIdArray ids;
    // The order of the tests matters: the factor is asked for only after a selection that was not
    // cancelled and is not empty.
    if (!SelectOnLayerOrAll(_T("\n选择标高对象[回车所有]:"), _T("INSERT"), _T("竖向"), _T("地坪标高"), ids) ||
        ids.isEmpty() || !AskFactor(g_elevationScale))
        return;
    ScaleLabels(ids, g_elevationScale);
}

void cmdScaleSlopeLabels()
{
    AcDbObjectIdArray ids;
    if (!SelectOnLayerOrAll(_T("\n选择坡度箭头及文字[回车所有]:"), _T("INSERT,TEXT"), _T("竖向"), _T("地坪坡度"),
                            ids) ||
        ids.isEmpty() || !AskFactor(g_slopeScale))
        return;
    ScaleLabels(ids, g_slopeScale);
}

// A label whose text starts with no number is left as it is; the result keeps the text's decimals.
void cmdRaiseElevationLabels()
{
    CString prompt;
    prompt.Format(_T("\n输入增减值<%0.3f>:"), g_increment);
    // The answer goes to a copy first, so a cancelled prompt leaves the remembered step alone.
    // Enter (RTNONE) goes on with the old step, and a negative value lowers the labels.
    double answer = g_increment;
    const int rc = acedGetDist(nullptr, prompt, &answer);
    if (rc == RTNORM)
        g_increment = answer;
    else if (rc != RTNONE)
        return;
    AcDbObjectIdArray ids;
    if (!SelectOnLayerOrAll(_T("\n选择标高对象[回车所有]:"), _T("INSERT"), _T("竖向"), _T("地坪标高"), ids)) return;
    CStringArray tags;
    tags.Add(_T("标高"));
    for (int i = 0; i < ids.length(); ++i) {
        CString text;
        double value = 0.0;
        if (GetAttValueByTag(ids[i], _T("标高"), text) != 1 || !ReadElevation(text, value)) continue;
        CStringArray values;
        // With a step of 1.0 the text "12.50" becomes "13.50": the decimals are counted on the old
        // text, not taken from the settings.
        values.Add(FormatFixed(value + g_increment, DecimalsOf(text)));
        MendAttDef(ids[i], tags, values);
    }
}

void cmdReverseSlopeArrows()
{
    AcDbObjectIdArray ids;
    if (!SelectOnLayerOrAll(_T("\n选择箭头[回车所有]:"), _T("INSERT"), _T("竖向"), _T("地坪坡度"), ids)) return;
    for (int i = 0; i < ids.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        // The remainder keeps the angle below a full turn: 270 degrees plus 180 gives 450, stored
        // as 90. Running the command again turns the arrow back.
        pRef->setRotation(std::fmod(pRef->rotation() + M_PI, 2.0 * M_PI));
        pRef->close();
    }
}
