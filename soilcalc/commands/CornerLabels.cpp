/*
 * Labels picked grid corner points with three texts for the natural elevation, the design
 * elevation and their difference. The command takes its settings from a dialog, selects points on
 * the corner layer, and reads the number and elevations stored on each one. A helper draws each
 * text and attaches a record with the corner number, the kind of value and the value itself. The
 * ids of the texts are then stored on the point, and the texts are grouped, so point and labels
 * can be traced to each other.
 */
#include "soilcalc/commands/CornerLabels.h"

#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/LabelTexts.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/LabelSettingsDlgs.h"

namespace {

// Returns a null id when no text was made, and then writes no record. The kind passed by the
// caller is 1 for natural, 0 for design and 2 for difference.
AcDbObjectId AddCornerText(AcGePoint3d at, double value, int decimals, int horizontal, int vertical, double height,
                           int visible, int number, int kind)
{
    const CString text = FormatFixed(value, decimals);
    AcDbObjectId id;
    AddLabelText(at, text, horizontal, vertical, height, visible, 0, id);
    if (id.isNull()) return id;
    CJdTextDict record;
    record.number = number;
    record.kind = kind;
    // The number is read back from the formatted text, so the record agrees with what the drawing
    // shows and not with the unrounded input.
    record.value = TextToNumber(text);
    record.SetTo(id);
    return id;
}

}  // namespace

void cmdLabelCornerElevations()
{
    CLayer layer(_T("土方"), _T("角点标高"), 1);
    CornerLabelSettings settings;
    if (!RunSettingsDialog<CDimShowDlg>(settings)) return;
    const double h = TextToNumber(settings.height);
    const int d = settings.decimals;
    CString pointLayer = EscapeWildcards(EarthworkLayer(_T("土方区标高点")));
    resbuf* filter = acutBuildList(RTDXF0, _T("POINT"), 8, static_cast<const ACHAR*>(pointLayer), 0);
    ads_name ss;
    const int rc = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    if (rc != RTNORM) {
        acutPrintf(_T("\n没有选中角点"));
        return;
    }
    AcDbObjectIdArray corners;
    SSToIds(ss, corners);
    acedSSFree(ss);
    acedSetStatusBarProgressMeter(_T("\n正在进行角点标注..."), 0, corners.length());
    for (int i = 0; i < corners.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CTfJdDict corner;
        // A point without a corner record has no number to label and is passed over.
        if (!corner.GetFrom(corners[i])) continue;
        AcDbPoint* pPoint = nullptr;
        if (acdbOpenObject(pPoint, corners[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d p = pPoint->position();
        // Closed before the texts' ids are written to this same point, because an object still
        // open for read cannot be opened for write.
        pPoint->close();
        CTfJdDict1 elevations;
        elevations.GetFrom(corners[i]);
        const double zr = elevations.natural, zs = elevations.design;
        CTfJdTextDict texts;
        // The alignments spread the texts around the point: natural to the lower right, design to
        // the upper right, difference to the upper left. With natural 3.2 and design 5.0 the
        // difference is 1.8, positive where ground must be filled.
        texts.naturalText = AddCornerText(p, zr, d, kTextLeft, kTextTop, h, settings.showNatural, corner.number, 1);
        texts.designText = AddCornerText(p, zs, d, kTextLeft, kTextBottom, h, settings.showDesign, corner.number, 0);
        texts.differenceText =
            AddCornerText(p, zs - zr, d, kTextRight, kTextBottom, h, settings.showDifference, corner.number, 2);
        texts.SetTo(corners[i]);
        AcDbObjectIdArray group;
        for (AcDbObjectId id : {texts.naturalText, texts.designText, texts.differenceText})
            if (!id.isNull()) group.append(id);
        makegroup(group);
    }
    acedRestoreStatusBar();
}
