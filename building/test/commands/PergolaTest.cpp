/*
 * Checks the K37_HZHJ command, which builds a pergola along a guide line that is either drawn
 * during the command or picked. Parts() sorts the resulting polylines into beams and slats by
 * their number of corners, and the tests compare their positions with the spacing. The guides run
 * along y = 0, so a beam is known by its y alone and a slat by its x. Refused values and cancelled
 * dialogs must leave the drawing as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "building/test/BuildingSession.h"
#include "base/settings/DistOptbook.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class Pergola : public BuildingSession {
protected:
    // The beams (offsets of the guide along y = 0) by their y, and the slats by their first corner's x.
    static void Parts(std::vector<double>& beams, std::vector<double>& slats, double& elevation)
    {
        // Adds to the caller's vectors without clearing them. The elevation is that of the last
        // slat, and keeps the caller's value when there is none.
        for (const AcDbObjectId& id : EntitiesOf(L"LWPOLYLINE")) {
            AcDbObjectPointer<AcDbPolyline> p(id, AcDb::kForRead);
            AcGePoint2d a, b;
            p->getPointAt(0, a);
            p->getPointAt(1, b);
            // A slat is a rectangle of four corners. A beam along a straight guide has fewer, so
            // this test would not hold for guides with more segments.
            if (p->numVerts() == 4) {
                slats.push_back(a.x);
                elevation = p->elevation();
                EXPECT_NEAR(2, a.distanceTo(b), 1e-9);
            } else {
                beams.push_back(a.y);
                EXPECT_EQ(CString(L"花架"), LayerOf(id));
            }
        }
        // Sorted, so the tests do not depend on the order in which the parts were drawn.
        std::sort(beams.begin(), beams.end());
        std::sort(slats.begin(), slats.end());
    }
};

TEST_F(Pergola, DefaultsAlongADrawnGuide)
{
    ASSERT_TRUE(RunAndSay({L"K37_HZHJ", L"<dialog click 2052>", L"0,0", L"3,0", L""}));
    std::vector<double> beams, slats;
    double elevation = 0;
    Parts(beams, slats, elevation);
    ASSERT_EQ(4u, beams.size());
    EXPECT_NEAR(-0.85, beams[0], 1e-9);
    EXPECT_NEAR(-0.75, beams[1], 1e-9);
    EXPECT_NEAR(0.75, beams[2], 1e-9);
    EXPECT_NEAR(0.85, beams[3], 1e-9);
    ASSERT_EQ(5u, slats.size());
    // Slat centres are at 0.3, 0.9, 1.5, 2.1 and 2.7, and the first corner is 0.1 before the
    // centre. The next centre, 3.3, would be past the end of the guide at 3.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(0.3 + 0.6 * double(i) - 0.1, slats[i], 1e-9);
    EXPECT_DOUBLE_EQ(3, elevation);
    // Four closing lines; the drawn guide is gone.
    EXPECT_EQ(4, EntitiesOf(L"LINE").length());
    EXPECT_EQ(4 + 5, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Pergola, ASpacingBeyondTheBoundOrAValueThatIsNoNumberDrawsNothing)
{
    const AcDbObjectId guide = AddLine(0, 0, 12.5, 0);
    // 12.5 / 1e-5 slats would be more than a million.
    ASSERT_TRUE(RunAndSay({L"K37_HZHJ", L"<dialog set 276 0.00001>", L"<dialog click 2053>", Pick(guide)}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"花架间距1e-005将画出多于1000000个对象"));
    // 1e400 is beyond the range of a double. The script holds no pick, because the refusal comes
    // before the guide is asked for.
    ASSERT_TRUE(RunAndSay({L"K37_HZHJ", L"<dialog set 208 1e400>", L"<dialog click 2053>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"宽度\"1e400\"不是有效数值"));
    EXPECT_EQ(0, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_EQ(1, EntitiesOf(L"LINE").length()) << "the picked guide stays";
    // The smallest realistic spacing still draws: a slat every 1 cm.
    ASSERT_TRUE(RunAndSay(
        {L"K37_HZHJ", L"<dialog set 208 1.5>", L"<dialog set 276 0.01>", L"<dialog click 2053>", Pick(guide)}));
    // 12.5 / 0.01 gives about 1250 slats, so 1000 is a loose lower bound that does not depend on
    // the exact count at the ends.
    EXPECT_LT(1000, EntitiesOf(L"LWPOLYLINE").length());
}

TEST_F(Pergola, SingleLineOnAPickedGuideAndSlatsOneByOne)
{
    const AcDbObjectId guide = AddLine(0, 0, 3, 0);
    ASSERT_TRUE(RunAndSay({L"K37_HZHJ", L"<dialog check 316>", L"<dialog check 288>", L"<dialog click 2053>",
                           Pick(guide), L"1", L"", L"", L""}));
    std::vector<double> beams, slats;
    double elevation = 0;
    // Finds only the slats here. The single-line beams are LINE entities, so they are gathered
    // separately below.
    Parts(beams, slats, elevation);
    ASSERT_EQ(3u, slats.size());
    // The typed distance 1 puts the slats at 1, 2 and 3, the last one right at the end of the
    // guide.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(1.0 + double(i) - 0.1, slats[i], 1e-9);
    // The beams are offset lines of the picked line, which stays; no closing lines.
    const AcDbObjectIdArray lines = EntitiesOf(L"LINE");
    ASSERT_EQ(3, lines.length());
    EXPECT_EQ(guide, lines[0]);
    for (int i = 1; i < 3; ++i) {
        AcDbObjectPointer<AcDbLine> beam(lines[i], AcDb::kForRead);
        beams.push_back(beam->startPoint().y);
    }
    std::sort(beams.begin(), beams.end());
    EXPECT_NEAR(-0.875, beams[0], 1e-9);
    EXPECT_NEAR(0.875, beams[1], 1e-9);
}

TEST_F(Pergola, EnterDrawsAGuideAndAShortGuideHasNoSlat)
{
    // "单线" starts off again; Enter is "绘线".
    ASSERT_TRUE(RunAndSay(
        {L"K37_HZHJ", L"<dialog check 288 0>", L"<dialog check 287>", L"<dialog ok>", L"0,0", L"0.2,0", L""}));
    std::vector<double> beams, slats;
    double elevation = 0;
    Parts(beams, slats, elevation);
    EXPECT_EQ(4u, beams.size());
    // The guide is 0.2 long and the first slat centre would be at 0.3, so only the beams are
    // drawn.
    EXPECT_TRUE(slats.empty());
    ASSERT_TRUE(RunAndSay({L"K37_HZHJ", L"<dialog cancel>"}));
    EXPECT_EQ(4, EntitiesOf(L"LWPOLYLINE").length());
}

}  // namespace
