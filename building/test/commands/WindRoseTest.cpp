/*
 * Draws wind roses through the command K37_HZFMG and checks their geometry. A rose has two series
 * of values, each with its spokes and a closed polygon, and one text for north. SpokeLengths and
 * North collect from the whole drawing, so North fits tests with a single rose. Values typed in
 * the dialog are remembered between runs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "building/test/BuildingSession.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbTexts.h"
#include "sys/Utf8.h"

namespace {

class WindRose : public BuildingSession {
protected:
    static std::vector<double> SpokeLengths()
    {
        std::vector<double> lengths;
        for (const AcDbObjectId& id : EntitiesOf(L"LINE")) {
            AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
            lengths.push_back(line->startPoint().distanceTo(line->endPoint()));
            EXPECT_EQ(2, line->colorIndex());
        }
        return lengths;
    }
    static AcGePoint3d North()
    {
        const AcDbObjectIdArray texts = EntitiesOf(L"TEXT");
        EXPECT_EQ(1, texts.length());
        AcDbObjectPointer<AcDbText> text(texts[0], AcDb::kForRead);
        EXPECT_EQ(L"北", TextOf(text.object()));
        // The text is placed by its alignment point, which is therefore the point to compare.
        return text->alignmentPoint();
    }
};

TEST_F(WindRose, SixteenDirectionsOfTen)
{
    ASSERT_TRUE(RunAndSay({L"K37_HZFMG", L"<dialog ok>", L"0,0"}));
    const std::vector<double> lengths = SpokeLengths();
    // Two series of 16 spokes.
    ASSERT_EQ(32u, lengths.size());
    int cardinal = 0;
    for (double l : lengths) {
        EXPECT_TRUE(std::fabs(l - 10) < 1e-9 || std::fabs(l - 20) < 1e-9) << l;
        if (std::fabs(l - 20) < 1e-9) ++cardinal;
    }
    // Four spokes of each series are drawn at twice the value, 20 instead of 10.
    EXPECT_EQ(8, cardinal);
    const AcDbObjectIdArray polygons = EntitiesOf(L"LWPOLYLINE");
    ASSERT_EQ(2, polygons.length());
    int colour = 1;
    for (const AcDbObjectId& id : polygons) {
        AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
        EXPECT_EQ(16u, p->numVerts());
        EXPECT_TRUE(p->isClosed());
        EXPECT_EQ(colour, p->colorIndex());
        double w = 0;
        p->getConstantWidth(w);
        EXPECT_DOUBLE_EQ(0.4, w);
        AcGePoint2d v;
        p->getPointAt(4, v);
        // Vertex 4 of 16 is a quarter turn on, the north one. The polygon uses the plain value 10,
        // not the doubled length of the spoke.
        EXPECT_NEAR(10, v.y, 1e-9);
        // The first polygon has colour 1 and the second 4.
        colour = 4;
    }
    const AcGePoint3d north = North();
    EXPECT_NEAR(0, north.x, 1e-9);
    EXPECT_NEAR(20, north.y, 1e-9);
    // 32 spokes, two polygons and the text.
    EXPECT_EQ(35, GroupMembers(polygons[0]).length());
}

TEST_F(WindRose, EightDirectionsAndTheLongerNorthSpoke)
{
    // The typed value goes to the series chosen at that moment: 5 to the first, then 8 to the
    // second.
    ASSERT_TRUE(RunAndSay({L"K37_HZFMG", L"<dialog select 2757 1>", L"<dialog set 2037 5>", L"<dialog select 1266 1>",
                           L"<dialog set 2037 8>", L"<dialog ok>", L"0,0"}));
    EXPECT_EQ(16u, SpokeLengths().size());
    for (const AcDbObjectId& id : EntitiesOf(L"LWPOLYLINE")) {
        AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
        EXPECT_EQ(8u, p->numVerts());
    }
    // The text sits at the end of the longer north spoke: 2 * 8 = 16 against 2 * 5 = 10.
    EXPECT_NEAR(16, North().y, 1e-9);
    // Both series were stored: the next run draws the same north spokes (10 and 16 long).
    ASSERT_TRUE(RunAndSay({L"K37_HZFMG", L"<dialog select 2757 0>", L"<dialog ok>", L"100,0"}));
    int tens = 0, sixteens = 0;
    for (const AcDbObjectId& id : EntitiesOf(L"LINE")) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        // Skips the first rose, which lies around x = 0, and spokes of the second that do not end
        // straight above or below its centre at x = 100.
        if (line->startPoint().x < 50 || std::fabs(line->endPoint().x - 100) > 1e-9) continue;
        const double l = line->startPoint().distanceTo(line->endPoint());
        if (std::fabs(l - 10) < 1e-9) ++tens;
        if (std::fabs(l - 16) < 1e-9) ++sixteens;
    }
    EXPECT_EQ(1, tens);
    EXPECT_EQ(1, sixteens);
}

TEST_F(WindRose, TheFactorScalesAboutTheCentreAndCancelDrawsNothing)
{
    ASSERT_TRUE(RunAndSay({L"K37_HZFMG", L"<dialog set 2183 2>", L"<dialog ok>", L"10,10"}));
    const AcGePoint3d north = North();
    EXPECT_NEAR(10, north.x, 1e-9);
    // The centre is at y = 10 and the north spoke of 20 doubles to 40, which gives 50.
    EXPECT_NEAR(50, north.y, 1e-9);
    for (double l : SpokeLengths()) EXPECT_TRUE(std::fabs(l - 20) < 1e-9 || std::fabs(l - 40) < 1e-9) << l;
    ASSERT_TRUE(RunAndSay({L"K37_HZFMG", L"<dialog cancel>"}));
    Run({L"K37_HZFMG", L"<dialog ok>", L"<cancel>"});
    // Neither the cancelled dialog nor the cancelled centre point adds a second rose.
    EXPECT_EQ(1, EntitiesOf(L"TEXT").length());
}

}  // namespace
