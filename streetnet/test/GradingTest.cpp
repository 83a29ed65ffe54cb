// The grading commands run in process over a root with the layer standard and the elevation symbol drawing:
// elevations along a grade line and on the design surface, conversions, slope labels with their records,
// and the adjustment commands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "streetnet/test/RoadCommandSession.h"
#include "base/block/BlockAttributes.h"
#include "base/entity/EntityOps.h"
#include "base/layer/LayerParam.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "streetnet/commands/GradingLabels.h"
#include "db/AcDbAds.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"
#include "testsupport/SuiteTest.h"

namespace {

// Runs the grading commands through scripted sessions and judges them by the transcript and by
// what they leave in the drawing. The fixture puts the symbol drawing in place and resets the
// global settings; Labels and Texts then walk the drawing and return plain copies, so values stay
// usable after later commands change the entities. The tests index these lists by creation order,
// new entities coming last. Commands remember some answers, so a run may depend on the runs before
// it in the same test.
struct Label {
    std::string block;
    AcGePoint3d at;
    double rotation = 0.0;
    double scale = 0.0;
    std::string text;  // the attribute "标高"
    std::string layer;
    AcDbObjectId id;
};

// A plain copy of a text entity; the id lets a test follow the link records between texts and
// labels.
struct Text {
    std::string text;
    AcGePoint3d at;
    double rotation = 0.0;
    double height = 0.0;
    AcDbObjectId id;
};

// The caller owns the string that layer() returns, so it is copied and then freed.
std::string LayerOf(AcDbEntity* pEnt)
{
    ACHAR* name = pEnt->layer();
    std::string s = hostsys::toUtf8(name);
    std::free(name);
    return s;
}

class Grading : public RoadCommandSession {
protected:
    void SetUp() override
    {
        RoadCommandSession::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(m_root / "Sys" / "Customer" / "竖向");
        fs::copy_file(suite::InstallRoot() / "Sys" / "Customer" / "竖向" / "地坪标高.dwg",
                      m_root / "Sys" / "Customer" / "竖向" / "地坪标高.dwg", fs::copy_options::overwrite_existing);
        // These settings are global and commands may change them, so they are set again before a
        // test. The later numbers rest on them: labels of scale 3.0 and elevations with two
        // decimals.
        g_Optbook.drawScale = L"1";
        g_Optbook.textHeight = L"3.0";
        g_Optbook.elevDecimals = 2;
        g_Optbook.elevTextHeight = 3.0;
        g_Optbook.elevUseZ = 0;
    }
    // Collects block references of any kind, slope arrows as well as elevation symbols. The text
    // stays empty for a reference without the attribute 标高.
    std::vector<Label> Labels()
    {
        std::vector<Label> out;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId id) {
            AcDbBlockReference* pRef = AcDbBlockReference::cast(pEnt);
            if (!pRef) return;
            Label l;
            AcDbObjectId blockId = pRef->blockTableRecord();
            AcDbBlockTableRecord* pBlock = nullptr;
            // The name points into the open block record, so it is converted before the record is
            // closed.
            if (acdbOpenObject(pBlock, blockId, AcDb::kForRead) == Acad::eOk) {
                const ACHAR* name = nullptr;
                pBlock->getName(name);
                l.block = hostsys::toUtf8(name);
                pBlock->close();
            }
            l.at = pRef->position();
            l.rotation = pRef->rotation();
            l.scale = pRef->scaleFactors().sx;
            CString text;
            if (GetAttValueByTag(pRef, L"标高", text)) l.text = hostsys::toUtf8(text.GetString());
            l.layer = LayerOf(pEnt);
            l.id = id;
            out.push_back(l);
        });
        return out;
    }
    std::vector<Text> Texts()
    {
        std::vector<Text> out;
        Walk([&](AcDbEntity* pEnt, AcDbObjectId id) {
            AcDbText* pText = AcDbText::cast(pEnt);
            // An attribute is also an AcDbText by inheritance, so without the second cast the
            // elevation inside a label would be listed as a text of its own.
            if (!pText || AcDbAttribute::cast(pEnt)) return;
            out.push_back({hostsys::toUtf8(pText->textStringConst()), pText->alignmentPoint(), pText->rotation(),
                           pText->height(), id});
        });
        return out;
    }
    // Creates the layer before handing out its name, since an entity can only be put on a layer
    // that exists in the drawing.
    static CString Layer(const wchar_t* group, const wchar_t* key)
    {
        CreateLayer(group, key);
        return GradingLayerName(group, key);
    }
    // A design spot height: its elevation is the z of the point, and its layer is the one meant
    // for design terrain points.
    AcDbObjectId Spot(double x, double y, double z)
    {
        AcDbPoint* pPoint = new AcDbPoint(AcGePoint3d(x, y, z));
        pPoint->setDatabaseDefaults();
        pPoint->setLayer(Layer(L"土方", L"设计地形离散点"));
        return Append(pPoint);
    }
    // A label of the elevation symbol drawing's block, as the commands make it.
    AcDbObjectId ElevationLabel(double x, double y, const wchar_t* text)
    {
        CLayer layer(L"竖向", L"地坪标高", 1);
        AcDbObjectId id;
        // The size 3.0 equals the elevTextHeight set in SetUp. The scaling test counts on it as
        // its starting scale.
        InsertElevationBlock(id, AcGePoint3d(x, y, 0), GradingBlock(L"室外标高"), text, 3.0, 0.0);
        return id;
    }
    AcDbObjectId NumberText(double x, double y, const wchar_t* text)
    {
        AcDbText* pText = new AcDbText(AcGePoint3d(x, y, 0), text);
        pText->setDatabaseDefaults();
        return Append(pText);
    }
};

// Compares in plan only: z is ignored, so a label matches wherever it stands in height.
bool Near(const AcGePoint3d& p, double x, double y, double tol = 1e-6)
{
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

TEST_F(Grading, GradeLineGivesElevationsAheadAndBehindAndBySlope)
{
    // The end on the start point is asked again.
    RunOk({L"K37_JSBG", L"0,0", L"10", L"0,0", L"100,0", L"12", L"50,0", L"-50,7", L""});
    const std::wstring out = Transcript();
    EXPECT_NE(out.find(L"终点与起点重合"), std::wstring::npos);
    // Halfway along, the elevation is 10 + 50 * 0.02 = 11.00, and 50 behind the start it is 9.00.
    // The length 100.02 belongs to the whole grade line, so both messages show the same one.
    EXPECT_NE(out.find(L"标高11.00: 坡度:2.00% 坡长:100.02"), std::wstring::npos) << hostsys::toUtf8(out);
    EXPECT_NE(out.find(L"标高9.00: 坡度:2.00% 坡长:100.02"), std::wstring::npos);
    auto labels = Labels();
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].block, "室外标高");
    EXPECT_EQ(labels[0].text, "11.00");
    EXPECT_TRUE(Near(labels[0].at, 50, 0));
    EXPECT_EQ(labels[1].text, "9.00");
    EXPECT_TRUE(Near(labels[1].at, -50, 0));  // the foot on the line
    EXPECT_EQ(labels[1].layer, hostsys::toUtf8(GradingLayerName(L"竖向", L"地坪标高").GetString()));
    EXPECT_DOUBLE_EQ(labels[1].scale, 3.0);
    // P: 12 % over 10 in any direction; the slope is remembered.
    RunOk({L"K37_JSBG", L"0,0", L"10", L"P", L"12", L"10,0", L"0,-10", L"", L"K37_JSBG", L"0,0", L"0", L"P", L"",
           L"0,5", L""});
    labels = Labels();
    ASSERT_EQ(labels.size(), 5u);
    // 12 % over 10 units adds 1.20 to 10, whichever way the point lies. In the second run the
    // blank answer takes the remembered 12 %, and 5 units from elevation 0 give 0.60.
    EXPECT_EQ(labels[2].text, "11.20");
    EXPECT_EQ(labels[3].text, "11.20");
    EXPECT_EQ(labels[4].text, "0.60");
}

TEST_F(Grading, SurfaceComesFromSpotHeightsElseContourSamples)
{
    const CString contours = Layer(L"土方", L"设计等高线");
    // The expected samples lie 10 apart from the start, with the end point added. The line of
    // length 25 gives 0, 10, 20 and 25; the one of length 20 gives 0, 10 and 20, its end not
    // listed twice.
    AddLine(0, 0, 25, 0, contours);
    AddLine(0, 10, 20, 10, contours);
    struct Case {
        std::vector<AcGePoint3d> before;
        int result;
        std::vector<std::pair<double, double>> points;
    } cases[] = {
        // Fewer than three spot heights: the contour samples alone, what the list held dropped.
        {{AcGePoint3d(5, 5, 1)}, 1, {{0, 0}, {10, 0}, {20, 0}, {25, 0}, {0, 10}, {10, 10}, {20, 10}}},
    };
    for (const Case& c : cases) {
        AcGePoint3dArray points;
        // The list goes in with a stale point, which must be gone from the result.
        for (const AcGePoint3d& p : c.before) points.append(p);
        EXPECT_EQ(CollectDesignSurfacePoints(points), c.result);
        ASSERT_EQ((size_t)points.length(), c.points.size());
        for (size_t i = 0; i < c.points.size(); ++i)
            EXPECT_TRUE(Near(points[(int)i], c.points[i].first, c.points[i].second)) << i;
    }
    // Three spot heights replace the contours; a planar surface gives exact elevations inside and an
    // estimate outside.
    Spot(0, 0, 10);
    Spot(100, 0, 11);
    Spot(0, 100, 12);
    Spot(100, 100, 13);
    AcGePoint3dArray points;
    EXPECT_EQ(CollectDesignSurfacePoints(points), 1);
    EXPECT_EQ(points.length(), 4);
    RunOk({L"K37_CXBG", L"", L"50,50", L"200,50", L""});
    const std::wstring out = Transcript();
    // The four spot heights lie on the plane z = 10 + x / 100 + y / 50, so (50, 50) gives 10 + 0.5
    // + 1 = 11.50.
    EXPECT_NE(out.find(L"位置[50.00,50.00,0.0]: 标高:11.50"), std::wstring::npos) << hostsys::toUtf8(out);
    // Outside the spot heights the elevation is an estimate, so only the text before the number is
    // compared.
    EXPECT_NE(out.find(L"位置[200.00,50.00,0.0]: 标高:"), std::wstring::npos);
    EXPECT_TRUE(Labels().empty());  // mode 0 only queries
}

TEST_F(Grading, AllRoadEndsAreLabelledOnceOnTheSurface)
{
    // The spot heights stand 10 units beyond the roads, so the road ends fall inside the surface.
    // It rises only with y, from 10 at y = -10 to 12 at y = 210.
    Spot(-10, -10, 10);
    Spot(210, -10, 10);
    Spot(-10, 210, 12);
    Spot(210, 210, 12);
    Road({{0, 0}, {100, 0}});
    Road({{100, 0}, {200, 0}});
    Road({{100, 0}, {100, 100}});
    RunOk({L"K37_BGBZ", L"P", L"1", L"A"});
    const auto labels = Labels();
    // The three roads have six ends, but three of them meet at (100, 0), which leaves four places
    // to label.
    ASSERT_EQ(labels.size(), 4u);
    int atJunction = 0;
    for (const Label& l : labels) atJunction += Near(l.at, 100, 0) ? 1 : 0;
    EXPECT_EQ(atJunction, 1);
    // At y = 0 the surface is at 10 + 2 * 10 / 220 = 10.09, shown as 10.1.
    EXPECT_EQ(labels[0].text, "10.1");  // one decimal after P
    g_Optbook.elevDecimals = 2;
}

TEST_F(Grading, WithoutASurfaceNothingIsLabelledWithAHeldValue)
{
    Road({{0, 0}, {100, 0}});
    RunOk({L"K37_BGBZ", L"A"});
    EXPECT_NE(Transcript().find(L"没有找到到设计离散点或设计等高线"), std::wstring::npos);
    EXPECT_TRUE(Labels().empty());
    // This mode would label the point it queries, so the empty list shows that a missing surface
    // stops the label too.
    RunOk({L"K37_CXBG", L"1", L"10,10", L""});
    EXPECT_TRUE(Labels().empty());
    // The typed value is still offered and labelled.
    RunOk({L"K37_BGBZ", L"10,10", L"7.5", L""});
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "7.50");
}

TEST_F(Grading, NumbersBecomeLabelsAndTextsWithoutOneStay)
{
    NumberText(10, 10, L"12.5");
    const AcDbObjectId word = NumberText(20, 10, L"abc");
    RunOk({L"K37_ZZBG", L"2", L"ALL", L""});
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "12.50");
    EXPECT_TRUE(Near(labels[0].at, 10, 10));
    // The conversion consumes the number text; the word, which gives no elevation, keeps its
    // entity and id.
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].id, word);
    // Labels to spot heights and back (mode remembered).
    RunOk({L"K37_ZZBG", L"0", L""});
    int spots = 0;
    Walk([&](AcDbEntity* pEnt, AcDbObjectId) {
        if (AcDbPoint* p = AcDbPoint::cast(pEnt)) {
            ++spots;
            // The text had z = 0, so 12.5 can only come from the label's value.
            EXPECT_DOUBLE_EQ(p->position().z, 12.5);
        }
    });
    EXPECT_EQ(spots, 1);
}

TEST_F(Grading, SlopeLabelsPointDownhillAndReadLeftToRight)
{
    RunOk({L"K37_PDBZ", L"P", L"1", L"0,0", L"50,0", L"10", L"11", L"", L""});
    // The heights 10 and 11 over 50 units give 1 / 50 = 2.00 %, offered as the default that a
    // blank answer accepts.
    EXPECT_NE(Transcript().find(L"输入坡度<2.00>(%):"), std::wstring::npos);
    auto labels = Labels();
    auto texts = Texts();
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(labels[0].block, "箭头");
    EXPECT_NEAR(labels[0].rotation, M_PI, 1e-9);  // from the higher point (50,0) to the lower
    EXPECT_TRUE(Near(labels[0].at, 25, 0));
    EXPECT_EQ(texts[0].text, "50.00 2.00%");
    // The offset is 0.7 times the text height, 0.7 * 3.0 = 2.1. The arrow points along -X, yet the
    // text must not stand upside down, so its rotation comes out as 0.
    EXPECT_TRUE(Near(texts[0].at, 25, 2.1));  // on +Y, turned to read left to right
    EXPECT_NEAR(std::fmod(texts[0].rotation, 2 * M_PI), 0.0, 1e-9);
    // Style 3: two texts 1.4t apart, i= above; coincident points are refused.
    RunOk({L"K37_PDBZ", L"P", L"3", L"0,100", L"0,100", L"1", L"2", L"0,100", L"0,150", L"", L"", L"", L""});
    EXPECT_NE(Transcript().find(L"两点重合"), std::wstring::npos);
    // The text of the first run is still at index 0, so the two new ones start at 1.
    texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "i=2.00%");
    EXPECT_EQ(texts[2].text, "L=50.00");
    // With text height 3.0 the gap is 1.4 * 3.0 = 4.2.
    EXPECT_NEAR(texts[1].at.distanceTo(texts[2].at), 4.2, 1e-9);
}

TEST_F(Grading, SlopeBetweenElevationLabelsIsLinkedToBoth)
{
    const AcDbObjectId a = ElevationLabel(0, 0, L"12.00");
    const AcDbObjectId b = ElevationLabel(30, 0, L"11.40");
    // The same pair is linked twice, so that the labels' records must grow by an entry instead of
    // being replaced.
    for (int run = 0; run < 2; ++run) RunOk({L"K37_DLPDBZ", L"<pick 0,0>", L"<pick 30,0>", L""});
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // (12.00 - 11.40) / 30 = 0.02, shown as 2.00 %.
    EXPECT_EQ(texts[0].text, "30.00 2.00%");
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2].block, "箭头");
    // The arrow sits a third of the way from the first label, 30 / 3 = 10, and points along +X
    // towards the lower one.
    EXPECT_TRUE(Near(labels[2].at, 10, 0));
    EXPECT_NEAR(labels[2].rotation, 0.0, 1e-9);
    // The link runs both ways: a label lists the slope texts that use it, oldest first, and a
    // slope text names its two labels.
    for (AcDbObjectId label : {a, b}) {
        CDistDpbgDict uses;
        ASSERT_EQ(uses.GetFrom(label), 1);
        ASSERT_EQ(uses.ids.length(), 2);
        EXPECT_EQ(uses.ids[0], texts[0].id);
        EXPECT_EQ(uses.ids[1], texts[1].id);
    }
    CDistDppdTextDict link;
    ASSERT_EQ(link.GetFrom(texts[0].id), 1);
    EXPECT_EQ(link.id1, a);
    EXPECT_EQ(link.id2, b);
    // A single text carries both length and slope here. When they are two texts, id3 holds the
    // second one.
    EXPECT_TRUE(link.id3.isNull());
    // Not an elevation label.
    NumberText(60, 60, L"x");
    RunOk({L"K37_DLPDBZ", L"<pick 60,60>"});
    EXPECT_NE(Transcript().find(L"选择错误"), std::wstring::npos);
}

TEST_F(Grading, AllRoadsWithLabelsAtBothEndsGetASlope)
{
    Road({{0, 0}, {90, 0}});
    Road({{0, 50}, {90, 50}});
    ElevationLabel(0, 0, L"10.00");
    ElevationLabel(90, 0, L"11.80");
    ElevationLabel(0, 50, L"10.00");  // the other end unlabelled
    RunOk({L"K37_DLPDBZ", L"S", L"1", L"A"});
    // Only the first road has a label at both ends, so the two texts are its slope, 1.80 / 90 =
    // 2.00 %, and its length.
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "2.00%");
    EXPECT_EQ(texts[1].text, "90.00");
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 4u);
    // A third of 90 from the road's start, even though downhill runs towards that start: the place
    // follows the order of the ends, and only the rotation follows the heights.
    EXPECT_TRUE(Near(labels[3].at, 30, 0));
    EXPECT_NEAR(labels[3].rotation, M_PI, 1e-9);  // downhill towards the start
    CDistDppdTextDict link;
    ASSERT_EQ(link.GetFrom(texts[0].id), 1);
    EXPECT_EQ(link.id1, labels[0].id);
    EXPECT_EQ(link.id2, labels[1].id);
    EXPECT_EQ(link.id3, texts[1].id);
}

TEST_F(Grading, AdjustmentsRaiseScaleAndReverse)
{
    // The result keeps the decimals of the label's own text, not the setting of 2: 12 + 1 becomes
    // 13, and 3.125 - 1 becomes 2.125. A text without a number stays as it is.
    struct Case {
        const wchar_t* before;
        const wchar_t* increment;
        const char* after;
    } cases[] = {{L"12.50", L"0.5", "13.00"}, {L"12", L"1", "13"}, {L"3.125", L"-1", "2.125"}, {L"abc", L"1", "abc"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The labels stand 100 apart, so a pick meets one label, and label i is also entry i of
        // the list.
        ElevationLabel(100.0 * i, 0, cases[i].before);
        const std::wstring pick = L"<pick " + std::to_wstring(100 * i) + L",0>";
        RunOk({L"K37_ZJBG", cases[i].increment, pick, L""});
        EXPECT_EQ(Labels()[i].text, cases[i].after) << i;
    }
    // Enter takes every label; the factor is remembered apart from the slope labels' one.
    RunOk({L"K37_BGSF", L"", L"2", L"K37_BGSF", L"", L""});
    // The second run leaves the factor blank and takes the remembered 2, so the scale goes 3.0 * 2
    // * 2 = 12.0.
    for (const Label& l : Labels()) EXPECT_DOUBLE_EQ(l.scale, 12.0);
    RunOk({L"K37_PDBZ", L"0,200", L"50,200", L"11", L"10", L"", L""});
    // Index 0 is the slope text, since the elevation values are attributes and Texts leaves them
    // out. The copy keeps the old height for the comparison after scaling.
    const Text before = Texts()[0];
    RunOk({L"K37_PDSF", L"", L"", L"K37_JTFX", L"", L"K37_JTFX", L""});
    const Text after = Texts()[0];
    EXPECT_DOUBLE_EQ(after.height, 2 * before.height);
    // Scaling must change the height about the text's own point, and the reversals must leave that
    // point alone.
    EXPECT_TRUE(Near(after.at, before.at.x, before.at.y));
    const Label arrow = Labels().back();
    EXPECT_EQ(arrow.block, "箭头");
    // One scaling by 2 takes the arrow from 3.0 to 6.0.
    EXPECT_DOUBLE_EQ(arrow.scale, 6.0);
    // The slope falls from 11 to 10 along +X, which is rotation 0, and two reversals of half a
    // turn lead back to it.
    EXPECT_NEAR(arrow.rotation, 0.0, 1e-9);
}

}  // namespace
