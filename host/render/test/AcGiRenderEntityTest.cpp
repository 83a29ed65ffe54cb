/*
 * Draws small scenes of hatches and lines to files and checks the result twice: by the colour of
 * chosen pixels in the PNG and by the text of the SVG. Each case of a table begins with fresh()
 * and addFrame(), adds its entities, and only then calls render(), because the frame fixes the
 * scale on which the world-to-pixel sums of Picture depend. The cases cover draw order in model
 * space and in blocks, pattern lines cut at loops, and solid fills with nested islands.
 */
#include "render/AcGiRenderEntity.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbSortentsTable.h"
#include "render/AcGiRenderDrawing.h"
#include "testsupport/DbFixture.h"
#include "testsupport/SuiteTest.h"

#include <cairo.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Pictures 432 pixels square of a drawing framed by two marks at (-50, -50) and (150, 150): two pixels a unit,
// world (x, y) at pixel ((x + 58) * 2, 432 - (y + 58) * 2).
const int kSide = 432;

// Pixels are held row by row from the top, so py turns the y axis over. The frame is 200 units or
// 400 pixels wide, which leaves 16 pixels or 8 units on each side: hence 58 = 50 + 8. World (50,
// 50) falls at pixel (216, 216). Neither px, py nor at checks its range.
struct Picture {
    std::vector<Adesk::UInt32> rgb;
    Adesk::UInt32 at(int px, int py) const { return rgb[size_t(py) * kSide + size_t(px)]; }
    static int px(double x) { return int((x + 58) * 2); }
    static int py(double y) { return int(kSide - (y + 58) * 2); }
};

const char* const kRedStroke = "stroke:rgb(100%,0%,0%)";

// Accepts faint red as well, since a thin line blends with the white page: red stays at 255 while
// green and blue fall, and from about one eighth cover they are below 0xE0. White fails on green
// and blue, and the frame's green marks fail on green at every degree of cover.
bool reddish(Adesk::UInt32 c) { return ((c >> 16) & 0xFF) > 0xA0 && ((c >> 8) & 0xFF) < 0xE0 && (c & 0xFF) < 0xE0; }

// The one value x0 serves for both coordinates, so the square has its lower left corner on the
// diagonal. The four corners are given without repeating the first.
AcDbHatch* squareHatch(double x0, double size, Adesk::UInt16 colour)
{
    auto* h = new AcDbHatch;
    h->setColorIndex(colour);
    const AcGePoint2dArray pts = {{x0, x0}, {x0 + size, x0}, {x0 + size, x0 + size}, {x0, x0 + size}};
    h->appendLoop(AcDbHatch::kExternal, pts, AcGeDoubleArray());
    return h;
}

AcDbLine* line(const AcGePoint3d& a, const AcGePoint3d& b, Adesk::UInt16 colour, AcDb::LineWeight weight)
{
    auto* l = new AcDbLine(a, b);
    l->setColorIndex(colour);
    l->setLineWeight(weight);
    return l;
}

class AcGiRenderEntityTest : public DbFixture {
protected:
    // A new empty drawing for each case of a table.
    void fresh()
    {
        // Called in pairs inside a test, these keep the fixture balanced for the framework's own
        // final TearDown. Object ids and pointers from the case before must not be used
        // afterwards.
        TearDown();
        SetUp();
    }
    void addFrame()
    {
        // The marks reach just to the two corners and point inwards, so they set the drawing's
        // extents while the test entities stay inside. They are green and thin so that they count
        // neither as red nor as blue.
        addToModelSpace(line({-50, -50, 0}, {-49, -50, 0}, 3, AcDb::kLnWt000));
        addToModelSpace(line({150, 150, 0}, {149, 150, 0}, 3, AcDb::kLnWt000));
    }
    void sendToBack(AcDbObjectId blockId, AcDbObjectId id)
    {
        AcDbSortentsTable* table = nullptr;
        // ASSERT_EQ leaves only this helper, not the test that calls it. The table has to be
        // closed again before the drawing is rendered, as it is open for write here.
        ASSERT_EQ(acdbGetSortentsTable(blockId, table, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(table->moveToBottom(AcDbObjectIdArray{id}), Acad::eOk);
        table->close();
    }
    Picture render(std::string* svg = nullptr)
    {
        AcGiRenderOptions options;
        options.widthPx = options.heightPx = kSide;
        const std::string svgPath = testFile("picture.svg").string(), pngPath = testFile("picture.png").string();
        std::string error;
        Picture pic;
        // EXPECT is used because the ASSERT macros need a function that returns void, and this one
        // returns the picture. Both files come from the same call, so the SVG text and the pixels
        // describe one drawing.
        EXPECT_TRUE(acgiRenderDrawing(db(), AcDbObjectId(), svgPath, pngPath, options, &error)) << error;
        if (svg) {
            std::ifstream in(svgPath);
            std::stringstream text;
            text << in.rdbuf();
            *svg = text.str();
        }
        cairo_surface_t* img = cairo_image_surface_create_from_png(pngPath.c_str());
        EXPECT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(img), kSide);
        const unsigned char* data = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        // Appends exactly kSide rows of kSide pixels, the layout at() relies on; the stride may be
        // longer than a row of pixels.
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pic.rgb.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
        cairo_surface_destroy(img);
        return pic;
    }
};

TEST_F(AcGiRenderEntityTest, AFillSentToTheBackLiesUnderTheLineInModelSpaceAndInBlocks)
{
    // A blue line 1 mm wide across a red fill drawn after it: on top of the line until sent to the back.
    for (const bool nested : {false, true})
        for (const bool sent : {false, true}) {
            fresh();
            addFrame();
            // The road goes in before the fill, so by order of creation the fill covers it.
            AcDbLine* road = line({-40, 50, 0}, {140, 50, 0}, 5, AcDb::kLnWt100);
            AcDbHatch* fill = squareHatch(0, 100, 1);
            AcDbObjectId blockId = db()->modelSpaceId(), fillId;
            if (nested) {
                blockId = AddBlock(db(), L"地块", {road, fill});
                AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
                // The fill was given last to AddBlock, so it is the block's last entity. The block
                // is closed before its sort table is opened for write.
                fillId = block->entityIds().last();
                block.close();
                addToModelSpace(new AcDbBlockReference(AcGePoint3d::kOrigin, blockId));
            } else {
                addToModelSpace(road);
                fillId = addToModelSpace(fill);
            }
            // In the nested case the order is changed in the block's own table, not in model
            // space, where only the reference and the frame lie.
            if (sent) sendToBack(blockId, fillId);
            EXPECT_EQ(acgiDrawOrder(blockId).first() == fillId, sent);
            std::string svg;
            const Picture pic = render(&svg);
            // World y = 50 falls on the edge between pixel rows 215 and 216; one row up is 215,
            // well inside the line's width.
            const Adesk::UInt32 onTheLine = pic.at(Picture::px(50), Picture::py(50) - 1);
            EXPECT_EQ(onTheLine, sent ? 0x0000FFu : 0xFF0000u) << nested << sent;
            // Thirty units below the road the fill must show in both orders, which proves that it
            // was drawn at all.
            EXPECT_EQ(pic.at(Picture::px(50), Picture::py(20)), 0xFF0000u);
            // The SVG paints the fill before the line once it is sent to the back.
            const size_t red = svg.find("fill:rgb(100%,0%,0%)"), blue = svg.find("stroke:rgb(0%,0%,100%)");
            // Both must be found before the positions are compared: npos is the largest value, so
            // a missing blue stroke would otherwise pass as one painted after the fill.
            ASSERT_NE(red, std::string::npos);
            ASSERT_NE(blue, std::string::npos);
            EXPECT_EQ(red < blue, sent) << nested;
        }
}

TEST_F(AcGiRenderEntityTest, PatternLinesStayInsideTheLoopsAndLeaveTheIslandByTheStyle)
{
    // Horizontal red lines 10 apart (y = 0, 10, ... 90) in a 100 square from -5 with an island from 25 to 65:
    // a user-defined pattern's, or those LINE carries (1/8 apart, at 80 times its size).
    struct Case {
        AcDbHatch::HatchStyle style;
        bool named;
    } cases[] = {{AcDbHatch::kNormal, false}, {AcDbHatch::kIgnore, false}, {AcDbHatch::kNormal, true}};
    for (const Case& c : cases) {
        const AcDbHatch::HatchStyle style = c.style;
        fresh();
        addFrame();
        // Starting at -5 puts the sides at -5 and 95, halfway between multiples of 10, so no
        // pattern line runs along a side.
        AcDbHatch* h = squareHatch(-5, 100, 1);
        const AcGePoint2dArray island = {{25, 25}, {65, 25}, {65, 65}, {25, 65}};
        h->appendLoop(AcDbHatch::kDefault, island, AcGeDoubleArray());
        if (c.named) {
            h->setPattern(AcDbHatch::kPreDefined, L"LINE");
            h->setPatternScale(80);
        } else {
            h->setPattern(AcDbHatch::kUserDefined, L"_USER");
            h->setPatternSpace(10);
        }
        h->setHatchStyle(style);
        h->setLineWeight(AcDb::kLnWt050);
        addToModelSpace(h);
        std::string svg;
        const Picture pic = render(&svg);
        // Looks at three rows because a line at a whole y is centred on the edge between two pixel
        // rows.
        auto inked = [&](double x, double y) {
            for (int dy = -1; dy <= 1; ++dy)
                if (reddish(pic.at(Picture::px(x), Picture::py(y) + dy))) return true;
            return false;
        };
        SCOPED_TRACE(testing::Message() << "style " << style << (c.named ? ", LINE" : ", user-defined"));
        EXPECT_TRUE(inked(10, 20));
        EXPECT_TRUE(inked(90, 80));
        EXPECT_FALSE(inked(10, 25));  // between two lines
        // The point is on the line y = 40 inside the island, so it is inked only when the island
        // is ignored.
        EXPECT_EQ(inked(45, 40), style == AcDbHatch::kIgnore);
        // Nothing red outside the loop, and no outline along its sides.
        int outside = 0;
        for (int py = 0; py < kSide; ++py)
            for (int px = 0; px < kSide; ++px) {
                // Turns pixels back into world units. The limits lie one unit, two pixels, beyond
                // the square to allow for soft line ends.
                const double x = px / 2.0 - 58, y = (kSide - py) / 2.0 - 58;
                if ((x < -6 || x > 96 || y < -6 || y > 96) && reddish(pic.at(px, py))) ++outside;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_FALSE(inked(-5, 5)) << "the loop's side is no pattern line";
        // Ten lines, those through the island in two pieces when it is left out.
        size_t strokes = 0;
        for (size_t at = svg.find(kRedStroke); at != std::string::npos; at = svg.find(kRedStroke, at + 1)) ++strokes;
        // The lines at y = 30, 40, 50 and 60 cross the island and split in two, so 10 + 4 = 14.
        // Each piece is a stroke of its own in the SVG.
        EXPECT_EQ(strokes, style == AcDbHatch::kIgnore ? 10u : 14u);
    }
}

TEST_F(AcGiRenderEntityTest, ASolidFillLeavesOutTheIslandsItsStyleLeavesOut)
{
    // A red square from 0 to 100, an island from 20 to 80 and in it another from 40 to 60.
    struct Case {
        AcDbHatch::HatchStyle style;
        bool islandFilled, innerFilled;
    } cases[] = {
        {AcDbHatch::kNormal, false, true}, {AcDbHatch::kOuter, false, false}, {AcDbHatch::kIgnore, true, true}};
    for (const Case& c : cases) {
        fresh();
        addFrame();
        AcDbHatch* h = squareHatch(0, 100, 1);
        for (const double at : {20.0, 40.0}) {
            // Both islands are centred on (50, 50): 20 gives 20 to 80, and 40 gives 40 to 60.
            const double to = 100 - at;
            h->appendLoop(AcDbHatch::kDefault, AcGePoint2dArray{{at, at}, {to, at}, {to, to}, {at, to}},
                          AcGeDoubleArray());
        }
        h->setHatchStyle(c.style);
        addToModelSpace(h);
        const Picture pic = render();
        // The colour can be compared exactly because the sample points lie well away from the
        // fill's blended edges.
        auto red = [&](double x, double y) { return pic.at(Picture::px(x), Picture::py(y)) == 0xFF0000u; };
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        EXPECT_TRUE(red(10, 10));
        // The point (30, 30) lies between the two islands and (50, 50) in the inner one, so
        // together they tell the three styles apart.
        EXPECT_EQ(red(30, 30), c.islandFilled);
        EXPECT_EQ(red(50, 50), c.innerFilled);
        EXPECT_FALSE(red(110, 50));
    }
}

}  // namespace
