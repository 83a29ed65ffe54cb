#include <gtest/gtest.h>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/LabelTexts.h"
#include "soilcalc/test/SoilcalcSession.h"
#include "soilcalc/ui/LabelSettingsDlgs.h"

namespace {

class Labels : public SoilcalcSession {};

struct TextState {
    std::wstring text;
    bool visible = false;
    AcGePoint3d at;
    int vertical = -1;
};

TextState Text(AcDbObjectId id)
{
    TextState state;
    AcDbText* pText = nullptr;
    EXPECT_EQ(acdbOpenObject(pText, id, AcDb::kForRead), Acad::eOk);
    if (!pText) return state;
    state.text = pText->textStringConst();
    state.visible = pText->visibility() == AcDb::kVisible;
    state.at = pText->alignmentPoint();
    state.vertical = pText->verticalMode();
    pText->close();
    return state;
}

// A square-grid corner POINT of region 1 with its elevations.
AcDbObjectId CornerPoint(double x, double natural, double design)
{
    CreateLayer(_T("土方"), _T("土方区标高点"));
    LayerParam param;
    GetLayerParam(_T("土方"), _T("土方区标高点"), param);
    AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, 0, 0));
    pPoint->setDatabaseDefaults();
    pPoint->setLayer(param.layerName);
    AcDbObjectId id;
    EXPECT_EQ(AddEntToDb(pPoint, id), 1);
    CTfJdDict corner;
    corner.number = 1;
    corner.SetTo(id);
    CTfJdDict1 elevations;
    elevations.natural = natural;
    elevations.design = design;
    elevations.SetTo(id);
    return id;
}

}  // namespace

TEST_F(Labels, VolumeLabelsInCubicMetresAndThousands)
{
    EXPECT_EQ(FormatFixed(-25.5, 2), L"-25.50");
    EXPECT_EQ(FormatFixed(3.14159, 0), L"3");
    AcDbObjectIdArray ids;
    WriteVolumeLabels(AcGePoint3d(10, 10, 0), 12345.678, 0, 1, 3, 4, 1.5, ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(Text(ids[0]).text, L"12.346千方");
    CTfTextData record;
    ASSERT_EQ(record.GetFrom(ids[0]), 1);
    EXPECT_EQ(record.volume, 12345.678);
    EXPECT_EQ(record.unit, 1);
    EXPECT_EQ(record.number, 4);

    ids.removeAll();
    WriteVolumeLabels(AcGePoint3d(10, 10, 0), 0, -25.5, 0, 2, 4, 1.5, ids);
    ASSERT_EQ(ids.length(), 1);
    const TextState cut = Text(ids[0]);
    EXPECT_EQ(cut.text, L"-25.50方");
    EXPECT_NEAR(cut.at.y, 9.5, 1e-12);
    EXPECT_EQ(cut.vertical, kTextTop);
}

TEST_F(Labels, RegionLabelsFollowTheComputationAndAreRestyledFromRawVolumes)
{
    GriddedRegion(0, 0, 40, 20);
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 11.25; });
    ASSERT_TRUE(Run({L"K37_TFJS", L"<dialog click 208>", L"<dialog cancel>"})) << Transcript();

    ASSERT_TRUE(Run({L"K37_TFBZ", L"<dialog ok>", L"1"})) << Transcript();
    AcDbObjectIdArray texts = EntitiesOn(L"TEXT", L"土方标注");
    ASSERT_EQ(texts.length(), 2);  // fill only: the cut is 0
    EXPECT_EQ(Text(texts[0]).text, L"500.00方");

    ASSERT_TRUE(Run({L"K37_TFBZ", L"<dialog ok>", L"7"})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n该区域没有进行网格处理"), std::wstring::npos);

    ASSERT_TRUE(Run({L"K37_MENDTFBZ", L"<dialog select 2109 1>", L"<dialog select 2110 1>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(Text(texts[0]).text, L"0.5千方");
    CTfTextData label;
    ASSERT_EQ(label.GetFrom(texts[0]), 1);
    EXPECT_EQ(label.unit, 1);
    EXPECT_EQ(label.volume, 500);
}

TEST_F(Labels, VolumeSettingsAreStoredOnCancelTooDisplaySettingsOnlyOnOk)
{
    ASSERT_TRUE(Run({L"K37_TFBZ", L"<dialog select 2109 1>", L"<dialog cancel>"})) << Transcript();
    CString unit;
    ASSERT_TRUE(CTfBzDlg().GetDialogData(_T("标注单位1"), unit));
    EXPECT_EQ(unit, L"1");
    ASSERT_TRUE(Run({L"K37_JDBG", L"<dialog check 202 0>", L"<dialog cancel>"})) << Transcript();
    CString shown;
    EXPECT_FALSE(CDimShowDlg().GetDialogData(_T("显示自然标高"), shown));
}

TEST_F(Labels, CornerLabelsShowTheElevationsAndTheirDifference)
{
    AcDbObjectId corner = CornerPoint(5, 12.3456, 12.5);
    ASSERT_TRUE(Run({L"K37_JDBG", L"<dialog check 562 0>", L"<dialog ok>", Pick(corner), L""})) << Transcript();
    CTfJdTextDict links;
    ASSERT_EQ(links.GetFrom(corner), 1);
    EXPECT_EQ(Text(links.naturalText).text, L"12.35");
    EXPECT_EQ(Text(links.designText).text, L"12.50");
    const TextState difference = Text(links.differenceText);
    EXPECT_EQ(difference.text, L"0.15");
    EXPECT_FALSE(difference.visible);
    EXPECT_TRUE(Text(links.designText).visible);
    CJdTextDict record;
    ASSERT_EQ(record.GetFrom(links.designText), 1);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.value, 12.5);
    ASSERT_EQ(record.GetFrom(links.naturalText), 1);
    EXPECT_EQ(record.value, 12.35);

    // Restyling: three decimals, the difference shown again, the natural labels hidden.
    ASSERT_TRUE(Run(
        {L"K37_MENDBGBZ", L"<dialog check 202 0>", L"<dialog check 562 1>", L"<dialog select 203 3>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_EQ(Text(links.naturalText).text, L"12.350");
    EXPECT_FALSE(Text(links.naturalText).visible);
    EXPECT_TRUE(Text(links.differenceText).visible);
}

TEST_F(Labels, SoilSettingsRefuseFactorsThatAreNoPositiveNumbers)
{
    ASSERT_TRUE(Run({L"K37_TFSZ", L"<dialog set 205 abc>", L"<dialog ok>", L"<dialog set 205 1.2>",
                     L"<dialog set 2053 0.9>", L"<dialog ok>"}))
        << Transcript();
    EXPECT_NE(Transcript().find(L"松散系数和压实系数必须是大于0的数"), std::wstring::npos);
    EXPECT_EQ(g_looseFactor, L"1.2");
    EXPECT_EQ(g_compactFactor, L"0.9");
    ASSERT_TRUE(Run({L"K37_TFSZ", L"<dialog set 2056 200>", L"<dialog cancel>"})) << Transcript();
    EXPECT_EQ(g_borrowVolume, L"0");
}

TEST_F(Labels, SquareGridCornersGetElevationsInRegionModeAndAreLabelled)
{
    CreateLayer(_T("土方"), _T("土方区域"));
    AcDbObjectId region = AddRectangle(5, 5, 45, 25, L"土方区域");
    CTfqy record;
    record.number = 1;
    record.SetTo(region);
    ASSERT_TRUE(Run({L"K37_DRAWTFWG", L"", L"0,0", L"20"})) << Transcript();
    ASSERT_TRUE(Run({L"K37_BGJS", L"<dialog select 2158 1>", L"<dialog check 2119>", L"<dialog set 2152 12>",
                     L"<dialog click 2122>", L"<dialog cancel>"}))
        << Transcript();
    AcDbObjectIdArray corners = EntitiesOn(L"POINT", L"土方区标高点");
    ASSERT_GT(corners.length(), 0);
    CTfJdDict1 elevations;
    ASSERT_EQ(elevations.GetFrom(corners[0]), 1);
    EXPECT_EQ(elevations.design, 12);
    ASSERT_TRUE(Run({L"K37_JDBG", L"<dialog ok>", Pick(corners[0]), L""})) << Transcript();
    CTfJdTextDict links;
    ASSERT_EQ(links.GetFrom(corners[0]), 1);
    EXPECT_EQ(Text(links.designText).text, L"12.00");

    // A later definition rewrites the label, keeping its decimals, and its record.
    ASSERT_TRUE(Run({L"K37_BGJS", L"<dialog select 2158 1>", L"<dialog check 2121>", L"<dialog set 222 0.5>",
                     L"<dialog click 2122>", L"<dialog cancel>"}))
        << Transcript();
    EXPECT_EQ(Text(links.designText).text, L"12.50");
    EXPECT_EQ(Text(links.differenceText).text, L"12.50");
    CJdTextDict label;
    ASSERT_EQ(label.GetFrom(links.designText), 1);
    EXPECT_EQ(label.value, 12.5);
}

TEST_F(Labels, TextHeightsThatAreNoPositiveNumberKeepTheDialogsOpen)
{
    for (const wchar_t* height : {L"abc", L"nan", L"-2", L"0", L"1e400"}) {
        // OK is refused with the message; the dialog stays until cancelled, and nothing is stored.
        ASSERT_TRUE(
            Run({L"K37_JDBG", std::wstring(L"<dialog set 2165 ") + height + L">", L"<dialog ok>", L"<dialog cancel>"}))
            << Transcript();
        EXPECT_NE(Transcript().find(L"字高必须是大于0的数"), std::wstring::npos) << hostsys::toUtf8(height);
        CString stored;
        EXPECT_FALSE(CDimShowDlg().GetDialogData(_T("字体高度"), stored));
        ASSERT_TRUE(
            Run({L"K37_TFBZ", std::wstring(L"<dialog set 2111 ") + height + L">", L"<dialog ok>", L"<dialog cancel>"}))
            << Transcript();
        EXPECT_NE(Transcript().find(L"字高必须是大于0的数"), std::wstring::npos) << hostsys::toUtf8(height);
        EXPECT_FALSE(CTfBzDlg().GetDialogData(_T("字体高度1"), stored));
    }
    ASSERT_TRUE(Run({L"K37_JDBG", L"<dialog set 2165 0.5>", L"<dialog ok>", L""})) << Transcript();
    CString stored;
    ASSERT_TRUE(CDimShowDlg().GetDialogData(_T("字体高度"), stored));
    EXPECT_EQ(stored, L"0.5");
}
