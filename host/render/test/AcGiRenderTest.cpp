/*
 * Renders a hand-made list of items straight to PNG and SVG, with no drawing database involved.
 * sample() supplies one item each of polygon, arc, circle and text, and the tests look for their
 * colours in the pixels and for glyphs in the SVG. The font is tested by itself, so that a missing
 * font can be told from a fault in drawing text.
 */
#include "render/AcGiRender.h"
#include "ge/AcGeConstants.h"
#include "testsupport/SuiteTest.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A parcel outline, a road arc, a filled disc and a Chinese label across the middle.
std::vector<AcGiRenderItem> sample()
{
    std::vector<AcGiRenderItem> items;
    AcGiRenderItem outline;
    outline.kind = AcGiRenderItem::kPolygon;
    outline.points = {{0, 0}, {100, 0}, {100, 60}, {0, 60}};
    // White would vanish on the white page, so the renderer has to turn it black; the PNG test
    // counts on that.
    outline.rgb = 0xFFFFFF;  // colour 7
    outline.lineWeightMm = 0.5;
    items.push_back(outline);
    AcGiRenderItem arc;
    arc.kind = AcGiRenderItem::kArc;
    arc.center = {50, 0};
    arc.radius = 30;
    arc.startAngle = 0;
    // A quarter turn from angle 0 runs from (80, 0) to (50, 30), inside the outline, so the arc
    // does not widen the picture.
    arc.sweep = AcGe::kHalfPi;
    arc.rgb = 0xFF0000;
    items.push_back(arc);
    AcGiRenderItem disc;
    disc.kind = AcGiRenderItem::kCircle;
    disc.center = {90, 50};
    disc.radius = 5;
    disc.filled = true;
    disc.rgb = 0x00FF00;
    items.push_back(disc);
    AcGiRenderItem label;
    label.kind = AcGiRenderItem::kText;
    // Text needs a single point, its position; the size comes from height.
    label.points = {{10, 25}};
    label.text = L"居住用地 R2";
    label.height = 8;
    label.rgb = 0x0000FF;
    items.push_back(label);
    return items;
}

TEST(AcGiRender, ProjectFontHasTheChineseGlyphs)
{
    // Nothing is drawn on this surface; cairo needs one to make the context that holds the font.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "WenQuanYi Micro Hei", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    // With a null array cairo allocates the glyphs itself, which is why cairo_glyph_free is called
    // below. The length -1 means the text ends at its zero byte.
    ASSERT_EQ(cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, "居住用地", -1, &glyphs, &count,
                                               nullptr, nullptr, nullptr),
              CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(count, 4);
    // Index 0 is the glyph a font shows for characters it lacks, so a substituted font without
    // Chinese fails here.
    for (int i = 0; i < count; ++i) EXPECT_NE(glyphs[i].index, 0u) << "missing glyph " << i;
    cairo_glyph_free(glyphs);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

TEST(AcGiRender, PngShowsTheLinesFillAndText)
{
    const std::string path = (suite::TestDir() / "site.png").string();
    AcGiRenderOptions o;
    o.widthPx = 400;
    o.heightPx = 300;
    std::string error;
    ASSERT_TRUE(acgiRenderPng(sample(), path, o, &error)) << error;
    cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(img), 400);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    int black = 0, green = 0, blue = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
            // Black and green are matched exactly because the outline and the disc have fully
            // covered pixels. The label's thin strokes are mostly blended with white, so blue is
            // judged by limits.
            black += px == 0x000000;
            green += px == 0x00FF00;
            blue += (px & 0xFF) > 0x80 && ((px >> 16) & 0xFF) < 0x60;
        }
    cairo_surface_destroy(img);
    EXPECT_GT(black, 400);  // the outline, drawn black on the white page
    // A width of 100 units in 400 pixels allows at most 4 pixels a unit, so the disc covers no
    // more than about 1250 pixels; the limit leaves ample room for margins.
    EXPECT_GT(green, 100);  // the filled disc
    EXPECT_GT(blue, 100);   // the label's glyphs
}

TEST(AcGiRender, SvgCarriesTheGlyphsAndBadPathsFail)
{
    const std::string path = (suite::TestDir() / "site.svg").string();
    ASSERT_TRUE(acgiRenderSvg(sample(), path, AcGiRenderOptions()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    // The label is stored as glyph shapes, so the file shows it without the font being installed.
    EXPECT_NE(text.str().find("glyph"), std::string::npos);
    std::string error;
    EXPECT_FALSE(acgiRenderPng(sample(), "/nonexistent-dir/x.png", AcGiRenderOptions(), &error));
    // The message must name the path that could not be written.
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    // An empty list is no error: a blank page is written.
    EXPECT_TRUE(acgiRenderPng({}, (suite::TestDir() / "blank.png").string(), AcGiRenderOptions()));
}

}  // namespace

// fontconfig keeps its configuration caches until the process ends; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
