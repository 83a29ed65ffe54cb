/*
 * Makes the solid and pattern hatches of a parcel and restyles those it already has. A style comes
 * from the hatch rules, chosen by ChooseParcelFill from the label's attributes and the options in
 * g_Optbook, and goes either into a new hatch through MakeFill or onto existing ones through
 * ApplyParcelFill. Angle and scale are texts in the style and are turned into numbers only when
 * used. ApplyParcelFill finds the hatches through two records: the label names the outline, and
 * the outline names its fills.
 */
#include "parcel/graph/ParcelFill.h"

#include <cmath>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/hatch/HatchMake.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "parcel/core/ParcelLayers.h"
#include "sys/Crt.h"

namespace {

// The text "45" gives about 0.785; a text that is no number gives 0.
double Radians(const CString& degrees) { return _tstof(degrees) * AcGe::kPi / 180.0; }

AcDbObjectId MakeFill(const CString& pattern, const AcCmColor& color, double angle, double scale,
                      const AcDbObjectIdArray& loopIds)
{
    AcDbObjectId hatchId;
    if (dist_ent_hatch(pattern, loopIds, color, angle, scale, hatchId) != Acad::eOk) return AcDbObjectId::kNull;
    // The hatch is made first and then moved to the fill layer, so that layer must already exist,
    // as CreateParcel sees to.
    ChangeEntLayer(hatchId, ParcelLayerName(parcellayer::kFill));
    return hatchId;
}

}  // namespace

AcDbObjectId MakeSolidFill(const ParcelFillStyle& style, const AcDbObjectIdArray& loopIds)
{
    return MakeFill(_T("SOLID"), style.solidColor, 0.0, 1.0, loopIds);
}

AcDbObjectId MakePatternFill(const ParcelFillStyle& style, const AcDbObjectIdArray& loopIds)
{
    return MakeFill(style.pattern, style.patternColor, Radians(style.angle), _tstof(style.scale), loopIds);
}

void AppendIslandLoops(AcDbObjectId hatchId, const AcDbObjectIdArray& islandIds)
{
    AcDbHatch* pHatch = nullptr;
    if (acdbOpenObject(pHatch, hatchId, AcDb::kForWrite) != Acad::eOk) return;
    // A loop is made from one closed object, so each island is a loop of its own.
    AcDbObjectIdArray tied;
    for (int i = 0; i < islandIds.length(); ++i) {
        AcDbObjectIdArray one;
        one.append(islandIds[i]);
        if (pHatch->appendLoop(AcDbHatch::kDefault, one) == Acad::eOk) tied.append(islandIds[i]);
    }
    // Evaluated once, after all loops are in, so that the hatch is drawn with the islands left
    // out.
    pHatch->evaluateHatch();
    pHatch->close();
    // The hatch is closed before the islands are opened for writing. Only islands whose loop was
    // accepted get the reactor, through which their later changes reach the hatch.
    for (int i = 0; i < tied.length(); ++i) {
        AcDbObject* pObj = nullptr;
        if (acdbOpenObject(pObj, tied[i], AcDb::kForWrite) != Acad::eOk) continue;
        pObj->addPersistentReactor(hatchId);
        pObj->close();
    }
}

ParcelFillStyle ChooseParcelFill(AcDbObjectId labelId)
{
    ParcelFillStyle style;
    CString code, mixed;
    GetAttValueByTag(labelId, g_Optbook.landUseField, code);
    code.Trim();
    // This holds the answer of the lookup, not whether the text has content; an empty text is
    // dealt with further down.
    const bool hasMixed = GetAttValueByTag(labelId, g_Optbook.mixedUseField, mixed) != 0;
    // Three ways to a rule: by a chosen attribute, by land use joined with mixed use, or by land
    // use alone.
    if (!g_Optbook.hatchByLandUse) {
        CString value;
        GetAttValueByTag(labelId, g_Optbook.hatchAttribute, value);
        LookupAttributeHatchRule(value, g_Optbook.hatchMatchMode, !mixed.IsEmpty(), style);
    } else if (g_Optbook.mixedUseColorMode && hasMixed) {
        // Commas go before the lookup, so code "R2" with "B1,B2" is looked up as "R2B1B2". If no
        // rule has that key the general mixed-use rule is tried, and an empty mixed text falls
        // back to the code alone.
        mixed.Remove(_T(','));
        mixed.Trim();
        if (mixed.IsEmpty())
            LookupHatchRule(code, 0, style);
        else if (!LookupHatchRule(code + mixed, 1, style))
            LookupHatchRule(_T("混合用地"), 1, style);
    } else {
        LookupHatchRule(code, 0, style);
    }
    return style;
}

void ApplyParcelFill(AcDbObjectId labelId)
{
    CDistParcelDimDict graph;
    if (!graph.GetFrom(labelId) || graph.ids.isEmpty()) return;
    const ParcelFillStyle style = ChooseParcelFill(labelId);
    CDistParcelHatchDict fills;
    fills.GetFrom(graph.ids[0]);
    for (int i = 0; i < fills.ids.length(); ++i) {
        AcDbHatch* pHatch = nullptr;
        if (acdbOpenObject(pHatch, fills.ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        // A solid hatch takes only a colour; angle, scale and pattern have no effect on it.
        if (CString(pHatch->patternName()) == _T("SOLID")) {
            pHatch->setColor(style.solidColor);
        } else {
            // Angle and scale are set before setPattern, because the pattern's lines are built
            // from the values in force when it is set.
            pHatch->setPatternAngle(Radians(style.angle));
            pHatch->setPatternScale(_tstof(style.scale));
            pHatch->setColor(style.patternColor);
            pHatch->setPattern(AcDbHatch::kPreDefined, style.pattern);
            pHatch->evaluateHatch();
        }
        pHatch->close();
    }
}
