// The forest outline jigs on base's session, driven by cursor samples: a vertex one step towards the cursor,
// scallops on one side, teeth to the right, and the closing run of whole steps.
#include <gtest/gtest.h>

#include <cmath>

#include "base/testing/BaseSession.h"
#include "db/AcDbAds.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ge/AcGeConstants.h"
#include "ed/AcEdCommandStack.h"
#include "green/plan/OutlineJigs.h"

namespace {

// The registered command function takes no arguments, so the choice of jig reaches it through this
// flag. SetUp puts it back to false for each test.
bool g_tooth = false;

// Both jigs start at the origin with a step of 1, which the expected coordinates in the tests rely
// on.
void Outline()
{
    if (g_tooth) {
        ToothOutlineJig jig(AcGePoint3d(0, 0, 0), 1.0);
        jig.run();
    } else {
        ScallopOutlineJig jig(AcGePoint3d(0, 0, 0), 1.0);
        jig.run();
    }
}

class OutlineJigs : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        g_tooth = false;
        acedRegCmds->addCommand(L"GREENTEST", L"OUTLINE", L"OUTLINE", 0, Outline);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the command goes while the session is still
        // there.
        acedRegCmds->removeGroup(L"GREENTEST");
        BaseSession::TearDown();
    }
    // The last entity as a polyline's vertices and bulges; false when there is none.
    static bool LastOutline(AcGePoint2dArray& points, AcGeDoubleArray& bulges, bool& closed)
    {
        ads_name last;
        AcDbObjectId id;
        if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return false;
        // A last entity of another class fails to open here and gives false too, not just an empty
        // drawing.
        AcDbObjectPointer<AcDbPolyline> outline(id, AcDb::kForRead);
        if (outline.openStatus() != Acad::eOk) return false;
        for (unsigned int i = 0; i < outline->numVerts(); ++i) {
            AcGePoint2d p;
            double b = 0;
            outline->getPointAt(i, p);
            outline->getBulgeAt(i, b);
            // Vertices are appended, so the caller has to pass empty arrays.
            points.append(p);
            bulges.append(b);
        }
        closed = outline->isClosed();
        return true;
    }
};

TEST_F(OutlineJigs, MovesWithinOneStepAddNothingAndCancelAppendsNothing)
{
    // Both samples and the final point are less than 1 from the origin (0.5, 0.5 is about 0.71
    // away), so no vertex arises. The second run does gain vertices but is cancelled. One look at
    // the end covers both runs.
    ASSERT_TRUE(Run({L"OUTLINE", L"<drag 0.5,0.5>", L"<drag 0.9,0>", L"0.9,0"})) << hostsys::toUtf8(Transcript());
    ASSERT_TRUE(Run({L"OUTLINE", L"<drag 5,0>", L"<drag 5,0>", L"<esc>"})) << hostsys::toUtf8(Transcript());
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    bool closed = false;
    EXPECT_FALSE(LastOutline(points, bulges, closed));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"移动或点取鼠标确定下一点:"));
}

TEST_F(OutlineJigs, ScallopsCloseWithWholeStepsAndOneSideBulges)
{
    // Vertices (1, 0), (2, 0), (3, 0) and one 2.5 from the first: the run back adds two and leaves half a step.
    const double c = 0.3125, s = std::sqrt(1 - c * c);
    // The sample lies 5 from (3, 0) in the direction (c, s), and the step of 1 puts the vertex at
    // (3 + c, s). Its squared distance from (1, 0) is (2 + c)² + s² = 5 + 4c = 6.25, hence the
    // 2.5.
    const std::wstring turn = L"<drag " + std::to_wstring(3 + 5 * c) + L"," + std::to_wstring(5 * s) + L">";
    ASSERT_TRUE(Run({L"OUTLINE", L"<drag 5,0>", L"<drag 5,0>", L"<drag 5,0>", turn, L"3.3,1"}))
        << hostsys::toUtf8(Transcript());
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    bool closed = false;
    ASSERT_TRUE(LastOutline(points, bulges, closed));
    EXPECT_TRUE(closed);
    // Four vertices come from the samples and two from the run back. The final point 3.3,1 is
    // within a step of the fourth vertex and adds none.
    ASSERT_EQ(6, points.length());
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint2d(1, 0)));
    EXPECT_LT(points[3].distanceTo(AcGePoint2d(3 + c, s)), 1e-5);  // the sample is typed to six places
    EXPECT_NEAR(0.5, points[5].distanceTo(points[0]), 1e-5);
    for (int i = 1; i < bulges.length(); ++i) EXPECT_DOUBLE_EQ(bulges[0], bulges[i]) << i;
    // Only the size is fixed here; the loop above has shown that the sign, and so the side, is the
    // same throughout.
    EXPECT_DOUBLE_EQ(0.5, std::fabs(bulges[0]));
}

TEST_F(OutlineJigs, EveryToothStandsToTheRightOfItsStep)
{
    // The flag must be set before Run, because Outline reads it when the command starts.
    g_tooth = true;
    ASSERT_TRUE(Run({L"OUTLINE", L"<drag 5,0>", L"<drag 5,0>", L"2.1,0"})) << hostsys::toUtf8(Transcript());
    AcGePoint2dArray points;
    AcGeDoubleArray bulges;
    bool closed = false;
    ASSERT_TRUE(LastOutline(points, bulges, closed));
    ASSERT_EQ(5, points.length());
    // A bulge is the tangent of a quarter of the arc's angle. π × 41 / 360 is 20.5°, so the arcs
    // span 82°.
    const double arc = std::tan(AcGe::kPi * 41 / 360);
    // The step runs from (1, 0) to (2, 0), so its right is negative y. The tip is 0.25 out at the
    // middle of the step, and the points beside it are 1/12 to either side and 0.2 out.
    const AcGePoint2d expected[] = {{1, 0}, {1.5 - 1.0 / 12, -0.2}, {1.5, -0.25}, {1.5 + 1.0 / 12, -0.2}, {2, 0}};
    // Each bulge belongs to the segment after its vertex: an arc up to the tooth, its two straight
    // sides, an arc away from it, and one on the last vertex.
    const double bulge[] = {arc, 0, 0, arc, arc};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(points[i].isEqualTo(expected[i], AcGeTol())) << i;
        EXPECT_NEAR(bulge[i], bulges[i], 1e-12) << i;
    }
}

}  // namespace
