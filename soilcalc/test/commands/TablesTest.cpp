/*
 * Tests the texts that the earthwork tables contain and where they are placed. Regions either get
 * their totals written straight into the record or are gridded and computed with K37_TFJS, before
 * K37_TFHJ or K37_TFTJ draws the table. The helper Texts then gathers the texts of a layer with
 * their alignment points, so a value can be tied to a row and column by its coordinates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbOpen.h"
#include "db/AcDbTexts.h"
#include "soilcalc/commands/EarthworkTables.h"
#include "soilcalc/core/SlopeLabel.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

class Tables : public SoilcalcSession {
protected:
    // The base SetUp comes first. The text height and drawing scale are global settings, so they
    // are set again before each test; the coordinates expected below hold for these values.
    void SetUp() override
    {
        SoilcalcSession::SetUp();
        g_Optbook.textHeight = _T("3.0");
        g_Optbook.drawScale = _T("1");
    }
};

struct Placed {
    std::wstring text;
    AcGePoint3d at;
};

std::vector<Placed> Texts(const wchar_t* layer)
{
    std::vector<Placed> placed;
    AcDbObjectIdArray ids = EntitiesOn(L"TEXT", layer);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbText* pText = nullptr;
        EXPECT_EQ(acdbOpenObject(pText, ids[i], AcDb::kForRead), Acad::eOk);
        // For centred text the alignment point is the given centre, whereas the position would
        // shift with the width of the characters.
        placed.push_back({pText->textStringConst(), pText->alignmentPoint()});
        pText->close();
    }
    return placed;
}

// Returns the first match, or null when there is none. The pointer leads into the caller's vector,
// so it holds only while that vector exists unchanged.
const Placed* Find(const std::vector<Placed>& texts, const wchar_t* text)
{
    auto it = std::find_if(texts.begin(), texts.end(), [&](const Placed& p) { return p.text == text; });
    return it == texts.end() ? nullptr : &*it;
}

// The totals go straight into the record, so a table can be tested without computing a grid. The
// outline is 40 × 20 and starts at x0, which keeps the regions apart.
AcDbObjectId Region(int number, double x0, double fill, double cut)
{
    CreateLayer(_T("土方"), _T("土方区域"));
    AcDbObjectId id = AddRectangle(x0, 0, x0 + 40, 20, L"土方区域");
    CTfqy record;
    record.number = number;
    record.fillTotal = fill;
    record.cutTotal = cut;
    record.SetTo(id);
    return id;
}

// All labels are put at the same point, since the table assigns them to regions by the number in
// their text. Returning void lets the function use ASSERT.
void SlopeText(const wchar_t* text)
{
    CreateLayer(_T("土方"), _T("土方边坡"));
    AcDbText* pText = new AcDbText(AcGePoint3d(0, -50, 0), text, AcDbObjectId::kNull, 1, 0);
    pText->setDatabaseDefaults();
    pText->setLayer(L"土方边坡");
    AcDbObjectId id;
    ASSERT_EQ(AddEntToDb(pText, id), 1);
}

}  // namespace

TEST_F(Tables, CellTextsOnOneOrTwoLines)
{
    CreateLayer(_T("土方"), _T("土方统计表"));
    DrawTableCell(0, 0, 0, 20, 8, _T("A*B"), 1, AcDbObjectId::kNull);
    DrawTableCell(100, 0, 0, 20, 8, _T("C"), 1, AcDbObjectId::kNull);
    // The star splits a text into two lines, so two cells give three texts. In a cell 8 high, two
    // lines sit at a quarter and three quarters of the height (−2 and −6), a single one at the
    // middle (−4).
    std::vector<Placed> texts = Texts(L"0");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(Find(texts, L"A")->at.y, -2, 1e-12);
    EXPECT_NEAR(Find(texts, L"B")->at.y, -6, 1e-12);
    EXPECT_NEAR(Find(texts, L"C")->at.y, -4, 1e-12);
    EXPECT_NEAR(Find(texts, L"C")->at.x, 110, 1e-12);
}

TEST(SlopeLabels, ParsedByTheirMarks)
{
    SlopeLabel label;
    // The brackets hold the region and edge numbers, and the marks 挖: and 填: introduce cut and
    // fill. The parts stay strings as written, with no conversion to numbers.
    ASSERT_TRUE(ParseSlopeLabel(_T("(1-2)挖:10.5, 填:2"), label));
    EXPECT_EQ(label.region, L"1");
    EXPECT_EQ(label.edge, L"2");
    EXPECT_EQ(label.cut, L"10.5");
    EXPECT_EQ(label.fill, L"2");
    // A text without the brackets and colons is refused, and so is one that lacks the fill part.
    EXPECT_FALSE(ParseSlopeLabel(_T("1-2 挖 10.5"), label));
    EXPECT_FALSE(ParseSlopeLabel(_T("(1-2)挖:10.5"), label));
}

TEST_F(Tables, SummaryTableAddsSlopeLabelsToTheRegionTotals)
{
    Region(1, 0, 100, 200);
    Region(2, 100, 50, 0);
    SlopeText(L"(1-1)挖:10.5, 填:2");
    SlopeText(L"(1-2)挖:4.5, 填:0");
    SlopeText(L"(3-1)挖:99, 填:99");
    SlopeText(L"(1e12-1)挖:7, 填:7");  // a region number no int holds
    ASSERT_TRUE(Run({L"K37_TFHJ", L"0,0"})) << Transcript();
    std::vector<Placed> texts = Texts(L"土方统计表");
    const Placed* title = Find(texts, L"土方合计表");
    ASSERT_NE(title, nullptr);
    // The title is centred over seven columns of 30, that is 210 wide, so its middle is at 105.
    EXPECT_NEAR(title->at.x, 3.5 * 30, 1e-9);
    EXPECT_NEAR(title->at.y, 9, 1e-9);
    // Columns 30 wide (centres 15, 45, …), rows 6 high below the 12 high header: region 1's row centred at
    // −15, region 2's at −21, the total row at −27. Region 1's slopes: cut 15, fill 2; regions 3 and 10¹² are
    // unknown.
    auto at = [&](const wchar_t* text, double x, double y) {
        // Text and place must both match, because the same value can occur in several rows:
        // "15.00" stands in region 1's row and again in the total row.
        for (const Placed& p : texts)
            if (p.text == text && std::abs(p.at.x - x) < 1e-9 && std::abs(p.at.y - y) < 1e-9) return true;
        return false;
    };
    EXPECT_TRUE(at(L"1", 15, -15));
    EXPECT_TRUE(at(L"200.00", 45, -15));
    EXPECT_TRUE(at(L"15.00", 105, -15));
    EXPECT_TRUE(at(L"2.00", 135, -15));
    // Region totals plus slopes: the cut is 200 + 15 = 215 and the fill 100 + 2 = 102. With region
    // 2's fill of 50 the grand total becomes 152.
    EXPECT_TRUE(at(L"215.00", 165, -15));
    EXPECT_TRUE(at(L"102.00", 195, -15));
    EXPECT_TRUE(at(L"0.00", 105, -21));
    EXPECT_TRUE(at(L"总计", 15, -27));
    EXPECT_TRUE(at(L"15.00", 105, -27));
    EXPECT_TRUE(at(L"152.00", 195, -27));
    // "99.00" would mean that the label of unknown region 3 got a row of its own, "114.00" that
    // its cut was added to the 15 of region 1.
    EXPECT_EQ(Find(texts, L"99.00"), nullptr);
    EXPECT_EQ(Find(texts, L"114.00"), nullptr);
}

TEST_F(Tables, StripTableSumsColumnsAndLinesUpWithTheFirstColumn)
{
    GriddedRegion(0, 0, 60, 20);
    // Natural ground 10 and design 10.5 give a fill of 0.5 everywhere: 200 for a 20 × 20 cell and
    // 600 for the three cells.
    SetCornerElevations([](double, double) { return 10; }, [](double, double) { return 10.5; });
    // The volumes have to be computed before the table can add them up. Button 208 does this, and
    // the dialog is then closed with cancel.
    ASSERT_TRUE(Run({L"K37_TFJS", L"<dialog click 208>", L"<dialog cancel>"})) << Transcript();
    ASSERT_TRUE(Run({L"K37_TFTJ", L"", L"0,-40"})) << Transcript();
    std::vector<Placed> texts = Texts(L"土方统计表");
    const Placed* total = Find(texts, L"600.000");
    ASSERT_NE(total, nullptr);
    int columns = 0;
    for (const Placed& p : texts) columns += p.text == L"200.000";
    EXPECT_EQ(columns, 3);
    // Slid along the grid: the first value column stands under the first grid column's label block.
    bool under = false;
    // x 10 is the middle of the first grid column, which runs from 0 to 20.
    for (const Placed& p : texts) under = under || (p.text == L"200.000" && std::abs(p.at.x - 10) < 1e-9);
    EXPECT_TRUE(under);
    EXPECT_NE(Find(texts, L"土方区域－1"), nullptr);
    EXPECT_NE(Find(texts, L"合计m^3(取土:0  弃土:0)"), nullptr);
}

TEST_F(Tables, StripColumnsFollowEachOtherWhateverTheirNumbers)
{
    GriddedRegion(0, 0, 60, 20);
    // The design rises with x, so the three cells get different fills and a value in the table
    // identifies its column. For the first cell the corner differences are 0 and 0.2, a mean of
    // 0.1.
    SetCornerElevations([](double, double) { return 10; }, [](double x, double) { return 10 + x / 100; });
    ASSERT_TRUE(Run({L"K37_TFJS", L"<dialog click 208>", L"<dialog cancel>"})) << Transcript();
    // Column numbers 5, 1, 2 from left to right: the table shows 1, 2, 5 in adjacent columns.
    AcDbObjectIdArray labels = EntitiesOn(L"INSERT", L"土方标注");
    ASSERT_EQ(labels.length(), 3);
    for (int i = 0; i < labels.length(); ++i) {
        AcGePoint3d at;
        GetBlockPosition(labels[i], at);
        CStringArray tags, values;
        tags.Add(_T("列号"));
        // The number is chosen by the label's x, so the result does not depend on the order in
        // which the blocks are listed.
        values.Add(at.x < 20 ? _T("5") : (at.x < 40 ? _T("1") : _T("2")));
        MendAttDef(labels[i], tags, values);
    }
    ASSERT_TRUE(Run({L"K37_TFTJ", L"", L"0,-40"})) << Transcript();
    std::vector<Placed> texts = Texts(L"土方统计表");
    // Cell fills: mean difference × 400 = 40, 120, 200 for the cells at x 0–20, 20–40, 40–60.
    const Placed* one = Find(texts, L"120.000");
    const Placed* two = Find(texts, L"200.000");
    const Placed* five = Find(texts, L"40.000");
    ASSERT_TRUE(one && two && five);
    // Columns 2 and 5 must be one column width of 20 apart like 1 and 2: the missing numbers 3 and
    // 4 leave no gap.
    EXPECT_NEAR(two->at.x - one->at.x, 20, 1e-9);
    EXPECT_NEAR(five->at.x - two->at.x, 20, 1e-9);
    // The first value column (column 1) stands under the reference cell, the one with the smallest number.
    EXPECT_NEAR(one->at.x, 30, 1e-9);
    // The row total takes in all three cells whatever their order: 40 + 120 + 200 = 360.
    EXPECT_NE(Find(texts, L"360.000"), nullptr);
}
