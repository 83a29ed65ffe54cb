/*
 * Takes whole drawings through two stages: acgiDrawBlock records a block's primitives with their
 * traits in an AcGiRecorder, and acgiRenderItems turns those into flat items with colours and line
 * weights worked out. acgiRenderDrawing goes from the database to SVG and PNG files in one call,
 * and the first test counts coloured pixels in the PNG. A null block id stands for model space,
 * where the tests put their entities, and items are checked in the order the entities drew them.
 */
#include "render/AcGiRenderDrawing.h"

#include "db/AcDbCurves.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbOpen.h"
#include "testsupport/DbFixture.h"
#include "gi/AcGiTextStyle.h"
#include "testsupport/SuiteTest.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// An entity that draws a 100 x 60 parcel outline and its Chinese name, as a plug-in entity would.
class GiParcelEntity : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(GiParcelEntity);
    // The order of calls matters: the outline is sent before a colour is set and so keeps the
    // entity's by-layer colour, while setColor(5) applies only to the text after it. The fifth
    // point repeats the first because a polyline does not close itself.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
    {
        const AcGePoint3d outline[5] = {{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}, {0, 0, 0}};
        wd->geometry().polyline(5, outline);
        wd->subEntityTraits().setColor(5);
        AcGiTextStyle style(L"txt", L"hztxt", 10.0, 1.0, 0.0);
        wd->geometry().text(AcGePoint3d(10, 25, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"商业用地", -1, false,
                            style);
        return Adesk::kTrue;
    }
};

ACRX_DXF_DEFINE_MEMBERS(GiParcelEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, GIPARCEL, GiTests)

class AcGiRenderDrawingTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The static initialiser runs once per process although SetUp runs before each test, so
        // the class is registered a single time. The hierarchy is built after rxInit, or the new
        // class would have no place in it.
        static const bool once = [] {
            GiParcelEntity::rxInit();
            acrxBuildClassHierarchy();
            return true;
        }();
        (void)once;
    }
};

TEST_F(AcGiRenderDrawingTest, ByLayerColoursComeFromTheLayer)
{
    const AcDbObjectId red = addLayer(L"地块");
    {
        // The pointer closes the layer at the end of this inner block, so the change is complete
        // before drawing reads the colour.
        AcDbObjectPointer<AcDbLayerTableRecord> layer(red, AcDb::kForWrite);
        ASSERT_EQ(layer.openStatus(), Acad::eOk);
        AcCmColor c;
        c.setColorIndex(1);
        layer->setColor(c);
    }
    GiParcelEntity* e = new GiParcelEntity;
    e->setLayer(red);
    addToModelSpace(e);

    AcGiRecorder rec(kAcGiStandardDisplay, db());
    ASSERT_EQ(acgiDrawBlock(db(), AcDbObjectId(), rec), Acad::eOk);
    ASSERT_EQ(rec.primitives().size(), 2u);
    EXPECT_EQ(rec.primitives()[0].traits.layerId, red);
    const std::vector<AcGiRenderItem> items = acgiRenderItems(rec.primitives());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rgb, 0xFF0000u);  // by layer: the layer's red
    EXPECT_EQ(items[1].rgb, 0x0000FFu);  // colour 5
    // No line weight is set in this test, so this is the default, in millimetres.
    EXPECT_DOUBLE_EQ(items[0].lineWeightMm, 0.25);

    const std::string svg = (suite::TestDir() / "drawing.svg").string();
    const std::string png = (suite::TestDir() / "drawing.png").string();
    std::string error;
    ASSERT_TRUE(acgiRenderDrawing(db(), AcDbObjectId(), svg, png, AcGiRenderOptions(), &error)) << error;
    cairo_surface_t* img = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
    const unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    int red_px = 0, blue_px = 0;
    for (int y = 0; y < cairo_image_surface_get_height(img); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(img); ++x) {
            // A cairo pixel is a native-endian 32-bit word with red in bits 16 to 23. The mask
            // drops the top byte, and rows lie stride bytes apart.
            const uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
            // Edge pixels blend with the white page: red at half cover is about (255, 128, 128)
            // and is left out, so only pixels more than half red count. The low red limit in the
            // blue count keeps white out.
            red_px += ((px >> 16) & 0xFF) > 0xC0 && ((px >> 8) & 0xFF) < 0x80 && (px & 0xFF) < 0x80;
            blue_px += (px & 0xFF) > 0x80 && ((px >> 16) & 0xFF) < 0x60;
        }
    cairo_surface_destroy(img);
    EXPECT_GT(red_px, 1000);  // the outline in the layer's red
    EXPECT_GT(blue_px, 500);  // the Chinese name's glyphs
}

TEST_F(AcGiRenderDrawingTest, HiddenLayersAndBadBlocksDrawNothing)
{
    const AcDbObjectId off = addLayer(L"关闭");
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(off, AcDb::kForWrite);
        layer->setIsOff(true);
    }
    GiParcelEntity* e = new GiParcelEntity;
    e->setLayer(off);
    addToModelSpace(e);
    AcGiRecorder rec(kAcGiStandardDisplay, db());
    ASSERT_EQ(acgiDrawBlock(db(), AcDbObjectId(), rec), Acad::eOk);
    EXPECT_TRUE(acgiRenderItems(rec.primitives()).empty());
    std::string error;
    // A layer's id names no block, so the call has to fail and say why.
    EXPECT_FALSE(acgiRenderDrawing(db(), off, "", "", AcGiRenderOptions(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AcGiRenderDrawingTest, ASouthWestIsometricViewShowsHeightsAndTurnsCirclesIntoEllipses)
{
    addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 10)));
    addToModelSpace(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));
    AcGiRecorder rec(kAcGiStandardDisplay, db());
    ASSERT_EQ(acgiDrawBlock(db(), AcDbObjectId(), rec), Acad::eOk);
    // In plan the upright line is a point and the circle a circle.
    std::vector<AcGiRenderItem> items = acgiRenderItems(rec.primitives());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0].points.front().isEqualTo(items[0].points.back()));
    EXPECT_EQ(items[1].kind, AcGiRenderItem::kCircle);
    // From the south-west and above: the line rises up the page, the circle is wider than it is high.
    items = acgiRenderItems(rec.primitives(), AcGeVector3d(-1, -1, 1));
    ASSERT_EQ(items.size(), 2u);
    // The unit vector towards the viewer has a z part of 1/sqrt(3), so an upright line keeps
    // sqrt(1 - 1/3) of its length: 10 becomes about 8.165.
    EXPECT_NEAR(items[0].points.back().y - items[0].points.front().y, 10 * std::sqrt(2.0 / 3.0), 1e-9);
    EXPECT_NEAR(items[0].points.back().x, items[0].points.front().x, 1e-9);
    ASSERT_EQ(items[1].kind, AcGiRenderItem::kPolyline);
    double loX = 1e9, hiX = -1e9, loY = 1e9, hiY = -1e9;
    for (const AcGePoint2d& p : items[1].points) {
        loX = std::min(loX, p.x), hiX = std::max(hiX, p.x), loY = std::min(loY, p.y), hiY = std::max(hiY, p.y);
    }
    EXPECT_NEAR(hiX - loX, 10, 1e-6);
    // The tilt shrinks the circle's height by 1/sqrt(3), from 10 to about 5.774. The looser
    // tolerance leaves room for vertices that fall beside the ellipse's highest and lowest points.
    EXPECT_NEAR(hiY - loY, 10 / std::sqrt(3.0), 1e-2);
}

}  // namespace
