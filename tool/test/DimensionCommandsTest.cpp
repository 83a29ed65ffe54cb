// The dimension commands on small drawings of host dimensions: the chained dimension, the value and text
// edits through the per-dimension overrides, and the restructuring commands, read back field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/settings/DistOptbook.h"
#include "db/AcDbAds.h"
#include "db/AcDbDimensions.h"
#include "db/AcDbOpen.h"
#include "ge/AcGeConstants.h"
#include "testsupport/SuiteTest.h"
#include "tool/commands/DimensionRestructure.h"
#include "tool/test/AnnotationTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Plays scripted sessions of the dimension commands against a small drawing and checks the objects
// they leave behind. A test appends host dimensions, hands Run a command name followed by the
// answers to its prompts, then opens the results again. Spans reduces the drawing to sorted x
// extents, so a restructured chain is compared as a whole, while Read and Write reach single
// fields of one dimension. The settings in g_Optbook are shared with the commands, so SetUp puts
// them back to known values before each test. Text printed by a run is taken through Transcript,
// which a test empties first when it must prove that a prompt did not appear.
class DimensionCommands : public AnnotationSession {
protected:
    // The base session is set up first, then the three settings the expected numbers depend on.
    // Several tests change drawScale or unitConversion midway, and this reset keeps such a change
    // from reaching the next test.
    void SetUp() override
    {
        AnnotationSession::SetUp();
        g_Optbook.drawScale = L"1";
        g_Optbook.textHeight = L"3.0";
        g_Optbook.unitConversion = 0;
    }
    // An aligned dimension along the x axis from a to b, its line at y = 10.
    static AcDbObjectId Aligned(double a, double b, double y = 0.0)
    {
        // The dimension line follows the origins at a distance of 10, so y = 30 puts it at 40.
        // Tests that pick a dimension by its line rely on this distance.
        return Append(new AcDbAlignedDimension(AcGePoint3d(a, y, 0), AcGePoint3d(b, y, 0), AcGePoint3d(a, y + 10, 0)));
    }
    static AcDbObjectId Rotated(double a, double b)
    {
        return Append(new AcDbRotatedDimension(0.0, AcGePoint3d(a, 0, 0), AcGePoint3d(b, 0, 0), AcGePoint3d(a, 10, 0)));
    }
    // The dimensions of the drawing that are not erased, in drawing order.
    static std::vector<AcDbObjectId> Dimensions()
    {
        std::vector<AcDbObjectId> ids;
        ads_name name;
        // A null first argument starts at the first entity; after that the same name serves as
        // input and output, so each call steps on from the entity just returned.
        for (int rc = acdbEntNext(nullptr, name); rc == RTNORM; rc = acdbEntNext(name, name)) {
            AcDbObjectId id;
            acdbGetObjectId(id, name);
            AcDbDimension* pDim = nullptr;
            // The typed open doubles as the filter: it fails for an entity of another class and
            // for an erased one. What does open is closed at once, so later opens for write are
            // not blocked.
            if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) continue;
            pDim->close();
            ids.push_back(id);
        }
        return ids;
    }
    // The x extents of every aligned dimension, sorted.
    static std::vector<std::pair<double, double>> Spans()
    {
        std::vector<std::pair<double, double>> spans;
        for (AcDbObjectId id : Dimensions()) {
            AcDbAlignedDimension* pDim = nullptr;
            if (acdbOpenObject(pDim, id, AcDb::kForRead) != Acad::eOk) continue;
            double a = pDim->xLine1Point().x, b = pDim->xLine2Point().x;
            pDim->close();
            // The origins may run right to left, and restructuring may turn them round; ordering
            // each pair makes the comparison independent of that direction.
            if (a > b) std::swap(a, b);
            // Rounding to six decimals lets the tests compare whole vectors with exact equality
            // although the coordinates come from floating-point projections.
            spans.push_back({std::round(a * 1e6) / 1e6, std::round(b * 1e6) / 1e6});
        }
        std::sort(spans.begin(), spans.end());
        return spans;
    }
    // The fatal assertion needs a function returning void and leaves only Read, so after a failed
    // open the callback is skipped and the test goes on. The callback borrows the pointer: it must
    // neither close it nor keep it.
    template <class F>
    static void Read(AcDbObjectId id, F read)
    {
        AcDbDimension* pDim = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pDim, id, AcDb::kForRead));
        read(pDim);
        pDim->close();
    }
    // Same contract as Read, but open for write. The callback may also erase the dimension, since
    // the close that follows is still required then.
    template <class F>
    static void Write(AcDbObjectId id, F write)
    {
        AcDbDimension* pDim = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pDim, id, AcDb::kForWrite));
        write(pDim);
        pDim->close();
    }
    static std::wstring Post(AcDbObjectId id)
    {
        std::wstring post;
        Read(id, [&](AcDbDimension* p) {
            // The getter hands over a buffer that the caller must free, so the text is copied into
            // the wide string before the release.
            ACHAR* text = p->dimpost();
            post = text;
            std::free(text);
        });
        return post;
    }
    // Gives the text stored on the dimension, not the measurement it displays; an empty result
    // means that no fixed text is set.
    static std::wstring Text(AcDbObjectId id)
    {
        std::wstring out;
        Read(id, [&](AcDbDimension* p) {
            ACHAR* text = p->dimensionText();
            out = text;
            std::free(text);
        });
        return out;
    }
    // The chained dimension takes its style from this drawing, so its tests call this before their
    // first run. The file goes into the session's own tree under m_root, which lets a test delete
    // it without touching the installation.
    void InstallDimensionStyles()
    {
        fs::create_directories(m_root / "Sys" / "Customer" / "标注");
        fs::copy_file(suite::InstallRoot() / "Sys" / "Customer" / "标注" / "标注样式.dwg",
                      m_root / "Sys" / "Customer" / "标注" / "标注样式.dwg", fs::copy_options::overwrite_existing);
    }
};

using Spans_ = std::vector<std::pair<double, double>>;

TEST_F(DimensionCommands, ChainOfOnePairEndsRightAfterTheDimensionLine)
{
    InstallDimensionStyles();
    // Two origins, two drag positions, the point that places the dimension line, then Enter
    // instead of a further point. The drags end at y = 4 but the pick is at 5, so the final check
    // on the line tells a picked position from a dragged one.
    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,0", L"10,0", L"<drag 3,4>", L"<drag 3.1,4>", L"5,5", L""}))
        << hostsys::toUtf8(Transcript());
    EXPECT_EQ((Spans_{{0, 10}}), Spans());
    const std::vector<AcDbObjectId> dims = Dimensions();
    ASSERT_EQ(1u, dims.size()) << "the chain entity is erased after its explosion";
    Read(dims[0], [](AcDbDimension* p) {
        EXPECT_EQ(2, p->dimdec());
        // With drawing scale 1 and text height 3.0 this is 6/7, about 0.857.
        EXPECT_NEAR(3.0 * 2 / 7, p->dimscale(), 1e-12) << "drawing scale × text height × 2/7";
        EXPECT_FALSE(p->dimensionStyle().isNull()) << "the style came with the block";
        EXPECT_NEAR(5.0, AcDbAlignedDimension::cast(p)->dimLinePoint().y, 1e-9);
    });
    EXPECT_NE(std::wstring::npos, Transcript().find(L"指定次寸线位置:"));
}

TEST_F(DimensionCommands, ChainPointsAreProjectedAndUTakesTheLastOneBack)
{
    InstallDimensionStyles();
    // Off-line picks measure along the line; U right after the line drops the moving point, the next pick
    // brings it back and only the pick after it fixes a point.
    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,0", L"10,0", L"5,5", L"U", L"20,3", L"25,4", L""}))
        << hostsys::toUtf8(Transcript());
    // The pick 25,4 counts as x = 25 on the line, and no span ends at 20 because that pick merely
    // restored the moving point.
    EXPECT_EQ((Spans_{{0, 10}, {10, 25}}), Spans());
    // U after a fixed point makes that point the moving one again: the next pick moves it.
    for (AcDbObjectId id : Dimensions()) Write(id, [](AcDbDimension* p) { p->erase(); });
    // The first chain was erased above because Spans reads the whole drawing. Here 20,3 fixes a
    // point, U sets it moving again, 30,-2 carries it to x = 30, and 25,4 adds another.
    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,0", L"10,0", L"5,5", L"20,3", L"U", L"30,-2", L"25,4", L""}));
    // The point at 25 was picked after the one at 30, yet the spans are 10 to 25 and 25 to 30: the
    // chain is divided by position along the line, not by order of picking.
    EXPECT_EQ((Spans_{{0, 10}, {10, 25}, {25, 30}}), Spans());
}

TEST_F(DimensionCommands, PrecisionIsRememberedUnlessTheUnitsAreMillimetres)
{
    InstallDimensionStyles();
    ASSERT_TRUE(Run({L"K37_LXBZ", L"S", L"3", L"0,0", L"10,0", L"5,5", L""}));
    // S is also accepted once the dimension line is placed; the empty answer keeps the offered
    // precision.
    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,20", L"10,20", L"5,25", L"S", L"", L""}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"输入精度<3>")) << "the next run starts from 3";
    g_Optbook.unitConversion = 2;
    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,40", L"10,40", L"5,45", L""}));
    // Drawing order is creation order here, so index 0 belongs to the run with precision 3 and
    // index 2 to the run with unit setting 2, where the remembered 3 must give way to 0.
    const std::vector<AcDbObjectId> dims = Dimensions();
    ASSERT_EQ(3u, dims.size());
    Read(dims[0], [](AcDbDimension* p) { EXPECT_EQ(3, p->dimdec()); });
    Read(dims[2], [](AcDbDimension* p) { EXPECT_EQ(0, p->dimdec()); });

    ASSERT_TRUE(Run({L"K37_LXBZ", L"0,60", L"10,60", L"<esc>"}));
    EXPECT_EQ(3u, Dimensions().size()) << "cancel in the jig adds nothing";
    fs::remove(m_root / "Sys" / "Customer" / "标注" / "标注样式.dwg");
    // Discards the output so far, so that the message searched for below can only come from the
    // run without the style drawing.
    Transcript();
    ASSERT_TRUE(Run({L"K37_LXBZ"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"没有找到标注样式"));
}

TEST_F(DimensionCommands, PrefixSuffixAndFixedText)
{
    const AcDbObjectId dim = Aligned(0, 12.5);
    // In this format <> stands for the measured value, with the prefix before it and the suffix
    // after it. Starting with a suffix shows that setting the prefix leaves it in place.
    Write(dim, [](AcDbDimension* p) { p->setDimpost(L"<>m"); });
    ASSERT_TRUE(Run({L"K37_CCXG", L"2", L"L=", HandleInput(dim), L""}));
    EXPECT_EQ(L"L=<>m", Post(dim));
    // The new suffix replaces the old one; appending would have given L=<>mmm.
    ASSERT_TRUE(Run({L"K37_CCXG", L"3", L"mm", HandleInput(dim), L""}));
    EXPECT_EQ(L"L=<>mm", Post(dim));

    ASSERT_TRUE(Run({L"K37_CCXG", L"5", L"1", L""})) << "Enter takes every dimension";
    EXPECT_EQ(L"12.50", Text(dim));
    // Moving the second origin to x = 20 changes the measurement to 20, so a text still reading
    // 12.50 must be the stored one.
    Write(dim, [](AcDbDimension* p) { AcDbAlignedDimension::cast(p)->setXLine2Point(AcGePoint3d(20, 0, 0)); });
    EXPECT_EQ(L"12.50", Text(dim)) << "a fixed text no longer follows the measurement";
    ASSERT_TRUE(Run({L"K37_CCXG", L"", L"0", HandleInput(dim), L""})) << "Enter keeps the choice 5";
    EXPECT_EQ(L"", Text(dim));

    // Choice 6 turns the text by half a circle each time. After two turns the angle may be the old
    // one or a full circle away from it, so the second check compares the remainder modulo 2π.
    double before = 0;
    Read(dim, [&](AcDbDimension* p) { before = p->horizontalRotation(); });
    ASSERT_TRUE(Run({L"K37_CCXG", L"6", HandleInput(dim), L""}));
    Read(dim, [&](AcDbDimension* p) { EXPECT_NEAR(before + AcGe::kPi, p->horizontalRotation(), 1e-12); });
    ASSERT_TRUE(Run({L"K37_CCXG", L"6", HandleInput(dim), L""}));
    Read(dim, [&](AcDbDimension* p) {
        EXPECT_NEAR(0.0, std::remainder(p->horizontalRotation() - before, 2 * AcGe::kPi), 1e-12);
    });
    // The earlier runs printed the selection prompt too; without emptying the transcript the
    // search below would find theirs.
    Transcript();
    ASSERT_TRUE(Run({L"K37_CCXG", L"2", L"<esc>"}));
    EXPECT_EQ(std::wstring::npos, Transcript().find(L"选择标注")) << "cancel ends before the selection";
    EXPECT_EQ(L"L=<>mm", Post(dim));
}

TEST_F(DimensionCommands, TextHeightThroughTheOverallScale)
{
    const AcDbObjectId a = Aligned(0, 10), b = Aligned(0, 10, 50);
    Write(a, [](AcDbDimension* p) { p->setDimtxt(2.5); });
    Write(b, [](AcDbDimension* p) {
        p->setOverride(140, {0.0, 0, L""});  // DIMTXT 0, which the setter refuses
        p->setDimscale(2.0);
    });
    // The requested height is reached through the overall scale: 3.5 / 2.5 = 1.4 for the first
    // dimension. The second has height 0, for which this quotient does not exist.
    ASSERT_TRUE(Run({L"K37_WZGD", HandleInput(a), HandleInput(b), L"", L"3.5"}));
    Read(a, [](AcDbDimension* p) { EXPECT_NEAR(1.4, p->dimscale(), 1e-12); });
    Read(b, [](AcDbDimension* p) { EXPECT_DOUBLE_EQ(2.0, p->dimscale()) << "a text height of 0 keeps the scale"; });

    Transcript();
    ASSERT_TRUE(Run({L"K37_BZSF", L"1.00001"}));
    EXPECT_EQ(std::wstring::npos, Transcript().find(L"选择标注")) << "a factor of 1 ends at once";
    // Enter at the selection takes both dimensions, so 1.4 becomes 2.8 and 2.0 becomes 4.0.
    ASSERT_TRUE(Run({L"K37_BZSF", L"2", L""}));
    Read(a, [](AcDbDimension* p) { EXPECT_NEAR(2.8, p->dimscale(), 1e-12); });
    Read(b, [](AcDbDimension* p) { EXPECT_DOUBLE_EQ(4.0, p->dimscale()); });
    g_Optbook.drawScale = L"2";
    // H asks for a height instead of a factor: 5 times drawing scale 2, divided by the text height
    // 2.5, gives 4.0. The previous scale of 2.8 has no part in the result.
    ASSERT_TRUE(Run({L"K37_BZSF", L"H", L"5", HandleInput(a), L""}));
    Read(a, [](AcDbDimension* p) { EXPECT_NEAR(4.0, p->dimscale(), 1e-12); });

    // One answer sets the decimals of the measurement and those of the tolerance together.
    ASSERT_TRUE(Run({L"K37_ccjd", HandleInput(a), L"", L"4"}));
    Read(a, [](AcDbDimension* p) {
        EXPECT_EQ(4, p->dimdec());
        EXPECT_EQ(4, p->dimtdec());
    });
}

TEST_F(DimensionCommands, TrimAndExtendExtensionLinesToABasePoint)
{
    // The dimension lines lie at y = 10, 40 and 70, so each scripted pick point hits exactly one
    // of them.
    const AcDbObjectId a = Aligned(0, 10), b = Aligned(0, 10, 30), c = Aligned(0, 10, 60);
    // Beyond origin 2 both picked dimensions reach out to the base point's foot; the run ends after two.
    ASSERT_TRUE(Run({L"K37_CCSS", L"15,5", L"<pick 5,10>", L"<pick 5,40>"})) << hostsys::toUtf8(Transcript());
    // The base point 15,5 has its foot at x = 15, past the second origins at 10. The third
    // dimension was not picked and keeps 0 to 10.
    EXPECT_EQ((Spans_{{0, 10}, {0, 15}, {0, 15}}), Spans());
    (void)a;
    (void)b;
    // Between the origins, a pick near origin 1 trims origin 1.
    ASSERT_TRUE(Run({L"K37_CCSS", L"4,0", L"<pick 1,70>", L"<esc>"}));
    // The pick at x = 1 is nearer to the origin at 0 than to the one at 10, so the first origin
    // moves to the foot of 4,0.
    Read(c, [](AcDbDimension* p) { EXPECT_NEAR(4.0, AcDbAlignedDimension::cast(p)->xLine1Point().x, 1e-9); });
}

TEST_F(DimensionCommands, MergeCollinearDimensions)
{
    // Selected out of order: the one with the smallest position along the first one's direction stays.
    const AcDbObjectId middle = Rotated(10, 25), first = Rotated(0, 10), last = Rotated(25, 30),
                       apart = Aligned(0, 5, 100);
    // The suffix marks this dimension, so the final check can tell which of the three survived the
    // merge.
    Write(first, [](AcDbDimension* p) { p->setDimpost(L"<>m"); });
    ASSERT_TRUE(
        Run({L"K37_CCHB", HandleInput(middle), HandleInput(first), HandleInput(last), HandleInput(apart), L""}));
    // The pieces 0 to 10, 10 to 25 and 25 to 30 become one span; the dimension at y = 100 is
    // selected as well but is not collinear and stays as it was.
    EXPECT_EQ((Spans_{{0, 5}, {0, 30}}), Spans());
    EXPECT_EQ(L"<>m", Post(first)) << "the merged dimension is the one with the smallest position";
}

TEST_F(DimensionCommands, BreakAndExtendAChain)
{
    const AcDbObjectId dim = Aligned(0, 10);
    // The point 4,3 lies within the dimension and splits it, 15,-2 lies beyond it and adds a
    // piece, and 15,8 falls on the end already at x = 15 and adds nothing.
    ASSERT_TRUE(Run({L"K37_DKCC", HandleInput(dim), L"4,3", L"15,-2", L"15,8", L""})) << hostsys::toUtf8(Transcript());
    EXPECT_EQ((Spans_{{0, 4}, {4, 10}, {10, 15}}), Spans());
    // Each new dimension draws from a block of its own, not the one of the dimension it was cloned from.
    std::set<AcDbObjectId> blocks;
    for (AcDbObjectId id : Dimensions()) Read(id, [&](AcDbDimension* p) { blocks.insert(p->dimBlockId()); });
    EXPECT_EQ(3u, blocks.size());
    // A null id would count as one distinct block in the set, so the count of three alone would
    // not rule it out.
    EXPECT_EQ(0u, blocks.count(AcDbObjectId::kNull));
}

TEST_F(DimensionCommands, JoinFillsTheGap)
{
    const AcDbObjectId a = Aligned(0, 10), b = Aligned(15, 20);
    ASSERT_TRUE(Run({L"K37_LJCC", HandleInput(a), HandleInput(b)}));
    EXPECT_EQ((Spans_{{0, 10}, {10, 15}, {15, 20}}), Spans());
    // This one starts at x = 20, exactly where the second ends. It brings the count to four by
    // itself; a zero-length filler would make five.
    const AcDbObjectId c = Aligned(20, 30);
    ASSERT_TRUE(Run({L"K37_LJCC", HandleInput(b), HandleInput(c)}));
    EXPECT_EQ(4u, Spans().size()) << "touching dimensions get nothing between them";
}

TEST_F(DimensionCommands, DivideAndDivisionText)
{
    const AcDbObjectId dim = Aligned(0, 9);
    ASSERT_TRUE(Run({L"K37_DFQJ", HandleInput(dim), L"1"}));
    EXPECT_EQ((Spans_{{0, 9}}), Spans()) << "one part changes nothing";
    ASSERT_TRUE(Run({L"K37_DFQJ", HandleInput(dim), L"3"}));
    EXPECT_EQ((Spans_{{0, 3}, {3, 6}, {6, 9}}), Spans());

    const AcDbObjectId five = Aligned(0, 5, 50);
    ASSERT_TRUE(Run({L"K37_DSBZ", HandleInput(five), L"3"}));
    // The part is 5 / 3 with three decimals, while the total keeps the two decimals of the
    // dimension.
    EXPECT_EQ(L"1.667*3=5.00", Text(five));
    EXPECT_EQ(4u, Spans().size()) << "the division text changes only the text";
}

TEST_F(DimensionCommands, AlignDimensionLinesAndOrigins)
{
    // The origins lie at y = 0 and y = 2 and the lines at 10 and 12, so both runs have something
    // to align.
    const AcDbObjectId a = Aligned(0, 10), b = Aligned(20, 30, 2);
    ASSERT_TRUE(Run({L"K37_DQCC", HandleInput(a), HandleInput(b), L"", L"0,40"}));
    for (AcDbObjectId id : {a, b})
        Read(id, [](AcDbDimension* p) { EXPECT_NEAR(40.0, AcDbAlignedDimension::cast(p)->dimLinePoint().y, 1e-9); });
    // Only the y of the base point matters for these horizontal dimensions: the origins drop to -5
    // and keep their x. The lines must remain at 40, where the previous run put them.
    ASSERT_TRUE(Run({L"K37_DQYS", HandleInput(a), HandleInput(b), L"", L"5,-5"}));
    Read(b, [](AcDbDimension* p) {
        AcDbAlignedDimension* d = AcDbAlignedDimension::cast(p);
        EXPECT_TRUE(d->xLine1Point().isEqualTo(AcGePoint3d(20, -5, 0)));
        EXPECT_TRUE(d->xLine2Point().isEqualTo(AcGePoint3d(30, -5, 0)));
        EXPECT_NEAR(40.0, d->dimLinePoint().y, 1e-9) << "the dimension line stays";
    });
}

// The farthest two of the four points become the new origins, ordered to run the same way as the
// first point to the second.
TEST(FarthestPointPair, KeepsTheTargetsDirection)
{
    // The largest distance, 30, is between the last two entries, and the first two run towards +x,
    // so the result starts at 0.
    const AcGePoint3d points[4] = {{10, 0, 0}, {20, 0, 0}, {0, 0, 0}, {30, 0, 0}};
    AcGePoint3d o1, o2;
    FarthestPointPair(points, o1, o2);
    EXPECT_TRUE(o1.isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(o2.isEqualTo(AcGePoint3d(30, 0, 0)));
    // The same points with the first two exchanged run towards -x, which turns the result round.
    const AcGePoint3d reversed[4] = {{20, 0, 0}, {10, 0, 0}, {0, 0, 0}, {30, 0, 0}};
    FarthestPointPair(reversed, o1, o2);
    EXPECT_TRUE(o1.isEqualTo(AcGePoint3d(30, 0, 0))) << "turned to P0 → P1";
}

}  // namespace
