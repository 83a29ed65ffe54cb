/*
 * Draws cross sections with K37_HDMT and volume tables with K37_DMTF and checks their layout and
 * figures. The fixture builds the input by hand: Region makes the outline with an empty section
 * list, and AddSection or Flat adds section lines with elevation blocks along them. The commands
 * read the list from the region's record, so its order gives the section numbers. Frames and
 * TextsOn then collect what was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <set>
#include <vector>

#include "base/block/BlockAttributes.h"
#include "base/block/BlockInfo.h"
#include "base/block/BlockRefs.h"
#include "base/layer/LayerParam.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "soilcalc/commands/Sections.h"
#include "soilcalc/records/EarthworkRecords.h"
#include "soilcalc/regions/Regions.h"
#include "soilcalc/test/SoilcalcSession.h"

namespace {

// One elevation block: d is its distance from the start of the section line, followed by the
// ground and the design elevation there.
struct Sample {
    double d, natural, design;
};

// m_region links the helpers: Region has to run first, since AddSection extends the record stored
// on that outline.
class SectionResults : public SoilcalcSession {
protected:
    // Region 1 on the rectangle with an empty sections record.
    AcDbObjectId Region(double x1 = 100, double y1 = 60)
    {
        CreateLayer(_T("土方"), _T("土方区域"));
        m_region = AddRectangle(0, 0, x1, y1, L"土方区域");
        CTfqy region;
        region.number = 1;
        region.SetTo(m_region);
        CTfQyDmDict record;
        record.SetTo(m_region);
        return m_region;
    }
    // A section LINE appended to the region's list, with sample blocks at the distances along it.
    AcDbObjectId AddSection(AcGePoint3d start, AcGePoint3d end, const std::vector<Sample>& samples)
    {
        CLayer layer(_T("土方"), _T("土方断面"), 1);
        const AcDbObjectId line = AddLineEntity(start, end);
        const AcDbObjectId block = ImportSectionBlock();
        // A unit vector, so that u * s.d is a distance in drawing units; start and end must
        // differ.
        const AcGeVector3d u = (end - start).normal();
        CStringArray tags;
        tags.Add(_T("自然高程"));
        tags.Add(_T("设计高程"));
        for (const Sample& s : samples) {
            CStringArray values;
            CString n, d;
            // Elevations pass through text with two decimals, so a sample with more digits would
            // be rounded before the commands see it.
            n.Format(_T("%0.2f"), s.natural);
            d.Format(_T("%0.2f"), s.design);
            values.Add(n);
            values.Add(d);
            AcDbObjectId id;
            InsertBlkRefByRcd(block, id, start + u * s.d, 0.2, 0, tags, values);
        }
        // The record is read, extended and written back whole, which keeps the earlier sections
        // and puts the new one last.
        CTfQyDmDict record;
        record.GetFrom(m_region);
        record.ids.append(line);
        record.SetTo(m_region);
        return line;
    }
    // A horizontal section across the region at the height, natural and design flat.
    AcDbObjectId Flat(double y, double natural, double design, double length = 100)
    {
        return AddSection(AcGePoint3d(0, y, 0), AcGePoint3d(length, y, 0),
                          {{0, natural, design}, {length / 2, natural, design}, {length, natural, design}});
    }
    // The lower-left corners of the closed polylines (frames) on the layer, in drawing order, with their sizes.
    struct Frame {
        double x, y, width, height;
    };
    std::vector<Frame> Frames()
    {
        std::vector<Frame> frames;
        AcDbObjectIdArray ids = EntitiesOn(L"LWPOLYLINE", L"土方断面");
        for (int i = 0; i < ids.length(); ++i) {
            AcDbPolyline* pPline = nullptr;
            if (acdbOpenObject(pPline, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            // Open polylines on the layer are not frames and are passed over. Vertices 0 and 2 are
            // opposite corners, so their difference gives width and height, provided the frame
            // starts at its lower left.
            if (pPline->isClosed()) {
                AcGePoint2d a, c;
                pPline->getPointAt(0, a);
                pPline->getPointAt(2, c);
                frames.push_back({a.x, a.y, c.x - a.x, c.y - a.y});
            }
            pPline->close();
        }
        return frames;
    }
    // Compares whole texts, so "6" is not found inside "16".
    static bool Has(const std::vector<std::wstring>& texts, const std::wstring& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    AcDbObjectId m_region;
};

}  // namespace

TEST_F(SectionResults, DrawingsRunDownInColumnsOfTheRootOfTheCount)
{
    Region();
    for (int i = 0; i < 5; ++i) Flat(55 - 10 * i, 10, 8);
    ASSERT_TRUE(Run({L"K37_HDMT", L"50,30", L"0,0"})) << Transcript();
    // B = 8 − 7 = 1, T = 17: frames 100 × 16; columns of 2, 100 apart, the columns 150 apart.
    const std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 5u);
    // The root of 5 rounds down to 2 drawings per column. Drawing i stands in column i / 2 and row
    // i % 2: for i = 3 that is column 1, row 1, at (150, -100).
    const double corners[5][2] = {{0, 0}, {0, -100}, {150, 0}, {150, -100}, {300, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(frames[i].x, corners[i][0], 1e-9) << i;
        EXPECT_NEAR(frames[i].y, corners[i][1], 1e-9) << i;
        EXPECT_NEAR(frames[i].width, 100, 1e-9);
        EXPECT_NEAR(frames[i].height, 16, 1e-9);
    }
    const std::vector<std::wstring> texts = TextsOn(L"土方断面");
    EXPECT_TRUE(Has(texts, L"1-1断面图"));
    EXPECT_TRUE(Has(texts, L"5-5断面图"));
    EXPECT_TRUE(Has(texts, L"6"));   // elevation B + 5
    EXPECT_TRUE(Has(texts, L"16"));  // B + 15
    AcDbObjectIdArray legends = EntitiesOn(L"INSERT", L"土方断面");
    int gctl = 0;
    for (int i = 0; i < legends.length(); ++i) {
        AcDbBlockReference* pRef = nullptr;
        ASSERT_EQ(acdbOpenObject(pRef, legends[i], AcDb::kForRead), Acad::eOk);
        // Legends are told from other inserts on the layer by their block name.
        if (dist_rcd_getName(pRef->blockTableRecord()) == _T("gctl")) {
            ++gctl;
            if (gctl == 1) {
                // The first legend sits at the upper right corner of the first frame, 100 wide and
                // 16 high.
                EXPECT_TRUE(pRef->position().isEqualTo(AcGePoint3d(100, 16, 0)));
            }
        }
        pRef->close();
    }
    EXPECT_EQ(gctl, 5);
}

TEST_F(SectionResults, AShortSectionKeepsAFrameOfHundredAndATallOneStandsLower)
{
    Region();
    Flat(55, 10, 8, 40);
    // The second section's ground runs from 0 to 106: B −7, T 113, a frame 120 high.
    AddSection(AcGePoint3d(0, 45, 0), AcGePoint3d(100, 45, 0), {{0, 0, 50}, {50, 106, 50}, {100, 0, 50}});
    Flat(35, 10, 8);
    Flat(25, 10, 8);
    ASSERT_TRUE(Run({L"K37_HDMT", L"50,30", L"0,0"})) << Transcript();
    const std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_NEAR(frames[0].width, 100, 1e-9);
    EXPECT_NEAR(frames[1].height, 120, 1e-9);
    EXPECT_NEAR(frames[1].y, -140, 1e-9);  // max(100, 120 + 20) below the first
    // Four drawings make two columns of two. The tall one is in the first, so the second column
    // keeps its normal step of 100.
    EXPECT_NEAR(frames[3].y, -100, 1e-9);
    // The 40 long section's distance scale: ticks at 5 … 95, labels at 20, 40, 60, 80.
    AcDbObjectIdArray lines = EntitiesOn(L"LINE", L"土方断面");
    std::set<double> ticks;
    for (int i = 0; i < lines.length(); ++i) {
        AcDbLine* pLine = nullptr;
        ASSERT_EQ(acdbOpenObject(pLine, lines[i], AcDb::kForRead), Acad::eOk);
        const AcGePoint3d a = pLine->startPoint(), b = pLine->endPoint();
        pLine->close();
        // Ticks hang down from the base line at y = 0. The limit x < 100 keeps out the right edge
        // and the drawings of the next column, which starts at 150.
        if (a.y == 0 && b.y < 0 && a.x < 100) ticks.insert(a.x);
    }
    // From 5 to 95 in steps of 5: 90 / 5 + 1 = 19. The set counts a place once even if several
    // lines start there.
    ASSERT_EQ(ticks.size(), 19u);
    EXPECT_EQ(*ticks.begin(), 5);
    EXPECT_EQ(*ticks.rbegin(), 95);
    const std::vector<std::wstring> texts = TextsOn(L"土方断面");
    for (const wchar_t* label : {L"20.00", L"40.00", L"60.00", L"80.00"}) EXPECT_TRUE(Has(texts, label)) << label;
    EXPECT_FALSE(Has(texts, L"100.00"));
}

TEST_F(SectionResults, WithoutTheLegendDrawingNothingIsDrawn)
{
    Region();
    Flat(50, 10, 8);
    std::filesystem::remove(m_root / "Sys" / "gctl.dwg");
    // No points are fed, because the command stops before it asks for any.
    ASSERT_TRUE(Run({L"K37_HDMT"})) << Transcript();
    EXPECT_NE(Transcript().find(L"没有找\"gctl.dwg\"文件"), std::wstring::npos);
    EXPECT_TRUE(Frames().empty());
}

TEST_F(SectionResults, TheTablePairsTheComputedSectionsWithTheirOwnSpacing)
{
    Region();
    Flat(50, 10, 8);
    AddSection(AcGePoint3d(0, 40, 0), AcGePoint3d(100, 40, 0), {});  // no samples: no row
    Flat(30, 10, 8);
    Flat(20, 10, 8);
    ASSERT_TRUE(Run({L"K37_DMTF", L"<dialog expect 2055>", L"<dialog ok>", L"0,100"})) << Transcript();
    const std::vector<std::wstring> texts = TextsOn(L"土方统计表");
    EXPECT_TRUE(Has(texts, L"区域-1 土方量汇总表"));
    for (const wchar_t* heading :
         {L"断面号", L"填方面积(m^2)", L"挖方面积(m^2)", L"平均间距(m)", L"填方(m^3)", L"挖方(m^3)", L"合计"})
        EXPECT_TRUE(Has(texts, heading)) << heading;
    // Cut 200 per section; the pair 1-2 spans both gaps (20), the pair 2-3 one (10).
    EXPECT_TRUE(Has(texts, L"1-2"));
    EXPECT_TRUE(Has(texts, L"2-3"));
    EXPECT_FALSE(Has(texts, L"3-4"));
    // With 200 of cut at both ends, the first pair gives 200 × 20 = 4000 and the second 200 × 10 =
    // 2000, together 6000.
    for (const wchar_t* value : {L"400.00", L"20.00", L"10.00", L"4000.00", L"2000.00", L"6000.00"})
        EXPECT_TRUE(Has(texts, value)) << value;
    // Six cells per row: header, two pairs, the total.
    EXPECT_EQ(EntitiesOn(L"LWPOLYLINE", L"土方统计表").length(), 24);
}

TEST_F(SectionResults, AveragesOfPlanarGroundGiveTheAnalyticVolume)
{
    Region();
    // N = 10 + 0.05x + 0.1y, D = 5 on sections at y 10, 30, 50 sampled every 2: the cut between the outermost
    // sections is ∫∫ (5 + 0.05x + 0.1y) = 42000.
    for (double y : {50.0, 30.0, 10.0}) {
        std::vector<Sample> samples;
        // The steps give elevations with at most one decimal, so writing them with two loses
        // nothing, and straight lines between samples follow the plane exactly.
        for (int x = 0; x <= 100; x += 2) samples.push_back({double(x), 10 + 0.05 * x + 0.1 * y, 5});
        AddSection(AcGePoint3d(0, y, 0), AcGePoint3d(100, y, 0), samples);
    }
    ASSERT_TRUE(Run({L"K37_DMTF", L"<dialog select 2156 0>", L"<dialog ok>", L"0,100"})) << Transcript();
    const std::vector<std::wstring> texts = TextsOn(L"土方统计表");
    // The cut area at y is 100 × (7.5 + 0.1y): 1250, 1050 and 850. The averages give 1150 × 20 =
    // 23000 and 950 × 20 = 19000, together 42000, with no fill.
    EXPECT_TRUE(Has(texts, L"42000.00"));
    EXPECT_TRUE(Has(texts, L"0.00"));
}

TEST_F(SectionResults, ADrawingWithoutRegionsKeepsTheDialogOpen)
{
    // The cancel is needed because OK is refused while there is no region.
    ASSERT_TRUE(Run({L"K37_DMTF", L"<dialog ok>", L"<dialog cancel>"})) << Transcript();
    EXPECT_NE(Transcript().find(L"没有找到区域编号"), std::wstring::npos);
    EXPECT_TRUE(EntitiesOn(L"TEXT", L"土方统计表").isEmpty());
}

TEST_F(SectionResults, ADrawingWhoseElevationsAreFarOffIsLeftOut)
{
    Region();
    Flat(55, 10, 8);
    // 1e300 is a finite number, so it reads without error and is refused for its size when the
    // drawing is laid out.
    AddSection(AcGePoint3d(0, 45, 0), AcGePoint3d(100, 45, 0), {{0, 10, 8}, {50, 1e300, 8}, {100, 10, 8}});
    Flat(35, 10, 8);
    ASSERT_TRUE(Run({L"K37_HDMT", L"50,30", L"0,0"})) << Transcript();
    EXPECT_NE(Transcript().find(L"\n断面2的标高或长度超出范围"), std::wstring::npos) << Transcript();
    const std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    for (const Frame& f : frames) EXPECT_NEAR(f.height, 16, 1e-9);
    // Three sections give columns of one, 150 apart. The second is left out but its column stays
    // empty, so the third stands at 2 × 150 = 300.
    EXPECT_NEAR(frames[1].x, 300, 1e-9);  // the third column keeps its place
}
