/*
 * Computes fill and cut for gridded regions and compares them with volumes worked out by hand. A
 * test first lays a grid with GriddedRegion, then gives its corners a ground and a design surface
 * with SetCornerElevations, because the computation reads the elevations from the corner blocks.
 * It then runs the dialog of K37_TFJS through Calculate, or calls CalcRegionEarthwork directly,
 * and reads the results from the label blocks and the region's record.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>

#include "base/block/BlockAttributes.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "soilcalc/module/SoilcalcModule.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/RegionEarthwork.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

using Surface = std::function<double(double, double)>;

class RegionEarthwork : public SoilcalcSession {
protected:
    // The dialog stays open after its buttons, so the script has to close it with a cancel at the
    // end. By default it presses button 208, which computes the volumes.
    bool Calculate(std::vector<std::wstring> actions = {L"<dialog click 208>"})
    {
        std::vector<std::wstring> lines = {L"K37_TFJS"};
        lines.insert(lines.end(), actions.begin(), actions.end());
        lines.push_back(L"<dialog cancel>");
        return Run(lines);
    }
};

CString Att(AcDbObjectId id, const wchar_t* tag)
{
    CString value;
    GetAttValueByTag(id, tag, value);
    return value;
}

// Reads a fresh copy of the region's record, so it must be called again after each computation to
// see new totals.
CTfqy Totals(AcDbObjectId region)
{
    CTfqy record;
    EXPECT_EQ(record.GetFrom(region), 1);
    return record;
}

}  // namespace

TEST_F(RegionEarthwork, UniformFillOfTwoCellsGoesOntoCellsAndRegion)
{
    AcDbObjectId region = GriddedRegion(0, 0, 40, 20, 1);
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 11; });
    ASSERT_TRUE(Calculate()) << Transcript();
    // The design lies 1 above the ground over 40 × 20, so the fill is 800, or 400 for each of the
    // two cells.
    EXPECT_NEAR(Totals(region).fillTotal, 800, 1e-9);
    EXPECT_NEAR(Totals(region).cutTotal, 0, 1e-9);
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    ASSERT_EQ(labels.length(), 2);
    for (int i = 0; i < labels.length(); ++i) {
        EXPECT_EQ(Att(labels[i], L"填方"), L"400.00");
        EXPECT_EQ(Att(labels[i], L"挖方"), L"0.00");
        double cut = -1, fill = -1;
        // The label's second record keeps the volumes as doubles beside the attributes, which hold
        // them as text with two decimals.
        ASSERT_EQ(CTfwgDict2().GetFrom(labels[i], cut, fill), 1);
        EXPECT_NEAR(fill, 400, 1e-9);
        EXPECT_EQ(cut, 0);
    }
}

TEST_F(RegionEarthwork, ZeroLineAlongAnAxisIsExactAndItsLinesAreReplaced)
{
    AcDbObjectId region = GriddedRegion(0, 0, 100, 60, 1);
    SetCornerElevations([](double, double) { return 20; }, [](double x, double) { return 20 + 0.1 * (x - 47); });
    ASSERT_TRUE(Calculate()) << Transcript();
    // The surfaces meet at x = 47. The fill to the right is 0.1 × 53² / 2 × 60 = 8427, the cut to
    // the left 0.1 × 47² / 2 × 60 = 6627.
    EXPECT_NEAR(Totals(region).fillTotal, 8427, 1e-9 * 8427);
    EXPECT_NEAR(Totals(region).cutTotal, 6627, 1e-9 * 6627);
    const int lines = EntitiesOn(L"LINE", L"土方零线").length();
    // The line x = 47 crosses one cell in each of the three rows, away from the grid lines, and
    // each crossing draws one LINE.
    EXPECT_EQ(lines, 3);
    ASSERT_TRUE(Calculate()) << Transcript();
    EXPECT_EQ(EntitiesOn(L"LINE", L"土方零线").length(), lines);

    // Borrow and spoil come off the shown and stored totals.
    g_borrowVolume = _T("627");
    g_spoilVolume = _T("427");
    ASSERT_TRUE(Calculate()) << Transcript();
    // 8427 - 427 leaves 8000 of fill, and 6627 - 627 leaves 6000 of cut.
    EXPECT_NEAR(Totals(region).fillTotal, 8000, 1e-6);
    EXPECT_NEAR(Totals(region).cutTotal, 6000, 1e-6);
}

TEST_F(RegionEarthwork, AdjustingTheDesignRaisesEveryCornerOfTheRegion)
{
    GriddedRegion(0, 0, 40, 20, 1);
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 11; });
    // Each click on 211 adds the increment again: 11 + 0.5 + 0.5 = 12, which is 2 above the ground
    // at 10.
    ASSERT_TRUE(Calculate({L"<dialog set 213 0.5>", L"<dialog click 211>", L"<dialog click 211>"})) << Transcript();
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    ASSERT_EQ(corners.length(), 6);
    for (int i = 0; i < corners.length(); ++i) {
        EXPECT_EQ(Att(corners[i], L"设计标高"), L"12.00");
        EXPECT_EQ(Att(corners[i], L"高差"), L"2.00");
    }
}

TEST_F(RegionEarthwork, AnIncrementBeyondTheDoublesChangesNoCorner)
{
    GriddedRegion(0, 0, 40, 20, 1);
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 11; });
    ASSERT_TRUE(Calculate({L"<dialog set 213 1e400>", L"<dialog click 211>"})) << Transcript();
    EXPECT_NE(Transcript().find(L"标高增量必须是有限的数"), std::wstring::npos);
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    for (int i = 0; i < corners.length(); ++i) EXPECT_NE(Att(corners[i], L"设计标高"), L"inf");
    double design = 0;
    ASSERT_TRUE(corners.length() > 0);
    // The attribute is parsed back to a number, so the check does not depend on how many decimals
    // it was written with.
    EXPECT_EQ(std::swscanf(Att(corners[0], L"设计标高").GetString(), L"%lf", &design), 1);
    EXPECT_NEAR(design, 11, 1e-9);
}

TEST_F(RegionEarthwork, OffsetRaisesTheDesignForOneComputationOnly)
{
    AcDbObjectId region = GriddedRegion(0, 0, 40, 20, 1);
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 10; });
    double fill = 0, cut = 0;
    // Ground and design are equal, so the offset alone makes the fill: 0.5 × 800 = 400.
    CalcRegionEarthwork(region, 0.5, nullptr, fill, cut);
    EXPECT_NEAR(fill, 400, 1e-9);
    AcDbObjectIdArray corners = EntitiesOn(L"INSERT", L"角点标高");
    // The text is still the one written at the start; the offset was not saved to the corner. The
    // next call with 0 therefore finds no volume.
    EXPECT_EQ(Att(corners[0], L"设计标高"), L"10");
    CalcRegionEarthwork(region, 0, nullptr, fill, cut);
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(cut, 0);
}

TEST_F(RegionEarthwork, NoRegionEndsWithTheMessage)
{
    ASSERT_TRUE(Run({L"K37_TFJS"}));
    EXPECT_NE(Transcript().find(L"没有定义土方区域"), std::wstring::npos);
}
