/*
 * Carries out the labelling commands at the level of user input and leaves writing the texts to
 * the helpers it calls. A run gathers object ids and dialog settings, then walks the ids under a
 * progress meter; a cancelled dialog ends it before that loop. The data attached to an entity
 * decides whether it takes part, so ids whose record cannot be read are passed over. The two
 * mending commands collect their texts before asking for settings, so a drawing without such texts
 * shows no dialog.
 */
#include "soilcalc/commands/VolumeLabels.h"

#include <cmath>

#include "base/dict/TextStyle.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/select/Selection.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "ed/acedSelection.h"
#include "ed/acedads.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/CellEarthwork.h"
#include "soilcalc/regions/LabelTexts.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/ui/LabelSettingsDlgs.h"

namespace {

// The cell label blocks to label: a region's, or those the user picks.
int ChooseCellBlocks(AcDbObjectIdArray& cells)
{
    // With S as a keyword, acedGetInt returns RTKWORD for it and RTNORM for a number; Enter or Esc
    // gives neither and ends the choice with 0.
    acedInitGet(0, _T("S"));
    int number = 0;
    const int rc = acedGetInt(_T("\n输入区域编号[选择网格(S)]:"), &number);
    if (rc == RTNORM) {
        SelectRegionCellBlocks(number, cells);
        if (FindRegionByNumber(number).isNull() || cells.isEmpty()) {
            acutPrintf(_T("\n该区域没有进行网格处理"));
            return 0;
        }
        return 1;
    }
    if (rc != RTKWORD) return 0;
    // Group 8 of a selection filter is matched as a wildcard pattern, so characters such as # or *
    // in the layer name must be escaped to stand for themselves.
    CString layer = EscapeWildcards(EarthworkLayer(_T("土方标注")));
    resbuf* filter =
        acutBuildList(-4, _T("<and"), RTDXF0, _T("INSERT"), 8, static_cast<const ACHAR*>(layer), -4, _T("and>"), 0);
    ads_name ss;
    const int picked = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
    // Released before the result is tested, so the failing path frees the list too.
    acutRelRb(filter);
    if (picked != RTNORM) {
        acutPrintf(_T("\n选择错误"));
        return 0;
    }
    SSToIds(ss, cells);
    acedSSFree(ss);
    return 1;
}

}  // namespace

void cmdVolumeLabels()
{
    CLayer layer(_T("土方"), _T("土方标注"), 1);
    VolumeLabelSettings settings;
    if (!RunSettingsDialog<CTfBzDlg>(settings)) return;
    AcDbObjectIdArray cells;
    if (!ChooseCellBlocks(cells) || cells.isEmpty()) return;
    const double height = TextToNumber(settings.height);
    // The meter stays up until acedRestoreStatusBar, so the loop leaves an entity with continue; a
    // return from inside it would skip the restore.
    acedSetStatusBarProgressMeter(_T("\n正在进行土方标注..."), 0, cells.length());
    AcDbObjectIdArray texts;
    for (int i = 0; i < cells.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CTfwgDict cell;
        AcDbObjectIdArray links;
        double cut = 0, fill = 0;
        // Both records must be readable, or the block is skipped. This call takes cut before fill,
        // while WriteVolumeLabels below takes fill before cut.
        if (!cell.GetFrom(cells[i], links) || !CTfwgDict2().GetFrom(cells[i], cut, fill)) continue;
        AcDbBlockReference* pRef = nullptr;
        if (acdbOpenObject(pRef, cells[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d at = pRef->position();
        pRef->close();
        WriteVolumeLabels(at, fill, cut, settings.unit, settings.decimals, cell.number, height, texts);
    }
    acedRestoreStatusBar();
}

void cmdMendVolumeLabels()
{
    AcDbObjectIdArray texts;
    if (!CollectVolumeTexts(texts)) {
        acutPrintf(_T("\n没有找到土方标注文字"));
        return;
    }
    VolumeLabelSettings settings;
    if (!RunSettingsDialog<CTfBzDlg>(settings)) return;
    const double height = TextToNumber(settings.height);
    acedSetStatusBarProgressMeter(_T("\n正在修改文字..."), 0, texts.length());
    for (int i = 0; i < texts.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CTfTextData record;
        if (!record.GetFrom(texts[i])) continue;
        UpdateVolumeText(texts[i], 1, height, settings.decimals, settings.unit);
        // The record takes the new unit once the text is changed, so the two agree; its other
        // fields go back as they were read.
        record.unit = settings.unit;
        record.SetTo(texts[i]);
    }
    acedRestoreStatusBar();
}

void cmdMendCornerLabels()
{
    AcDbObjectIdArray texts;
    if (!CollectCornerTexts(texts)) {
        acutPrintf(_T("\n没有找到角点标高文字"));
        return;
    }
    CornerLabelSettings settings;
    if (!RunSettingsDialog<CDimShowDlg>(settings)) return;
    const double height = TextToNumber(settings.height);
    acedSetStatusBarProgressMeter(_T("\n正在修改文字..."), 0, texts.length());
    for (int i = 0; i < texts.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        CJdTextDict record;
        if (!record.GetFrom(texts[i])) continue;
        // An unknown kind gives −1 and the text is left alone. A switch of 0 still reaches
        // UpdateCornerText, which is why the test below is >= 0.
        const int show = record.kind == 0   ? settings.showDesign
                         : record.kind == 1 ? settings.showNatural
                         : record.kind == 2 ? settings.showDifference
                                            : -1;
        if (show >= 0) UpdateCornerText(texts[i], show, height, settings.decimals);
    }
    acedRestoreStatusBar();
}
