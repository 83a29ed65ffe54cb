// Hatch areas with arcs and ellipses, and loops joined from several boundary curves.
#include "db/AcDbCurves.h"
#include "db/AcDbHatch.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "testsupport/DbFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using AcGe::kPi;

// The three edge builders set just the fields that belong to their edge type; the others keep what
// AcDbHatchEdge's constructor gives them.
AcDbHatchEdge lineEdge(double x0, double y0, double x1, double y1)
{
    AcDbHatchEdge e;
    e.type = AcDbHatchEdge::kLine;
    e.start.set(x0, y0);
    e.end.set(x1, y1);
    return e;
}

// Angles are in radians: 0 to 2 * kPi gives a full circle, 0 to kPi the upper half.
AcDbHatchEdge arcEdge(double cx, double cy, double r, double a0, double a1)
{
    AcDbHatchEdge e;
    e.type = AcDbHatchEdge::kCirArc;
    e.center.set(cx, cy);
    e.radius = r;
    e.startAngle = a0;
    e.endAngle = a1;
    return e;
}

// The major axis is a vector along x whose length is the half axis a; the other half axis is a *
// ratio. For a = 3 and ratio 0.5 that is 1.5, so the area is kPi * 3 * 1.5.
AcDbHatchEdge ellipseEdge(double cx, double cy, double a, double ratio)
{
    AcDbHatchEdge e;
    e.type = AcDbHatchEdge::kEllArc;
    e.center.set(cx, cy);
    e.majorAxis.set(a, 0);
    e.ratio = ratio;
    e.startAngle = 0;
    e.endAngle = 2 * kPi;
    return e;
}

TEST(AcDbHatchArea, ArcsAndEllipsesCountExactly)
{
    // A loop is given in one of two forms, and an empty edges array selects the polyline form when
    // the loop is appended.
    struct Loop {
        AcGePoint2dArray vertices;  // a polyline loop when given
        AcGeDoubleArray bulges;
        std::vector<AcDbHatchEdge> edges;
    };
    struct Case {
        const char* name;
        std::vector<Loop> loops;
        double area, tol;
    };
    const Loop room{{{0, 0}, {10, 0}, {10, 8}, {0, 8}}, {}, {}};
    // A bulge of 1 is a half circle. The stadium is a 4 by 2 rectangle plus two half discs of
    // radius 1, 8 + kPi; the two-vertex island is two half circles making a disc of radius 1.
    // Loops inside the room are taken off its area of 80, although each loop is appended as
    // kDefault.
    const Case cases[] = {
        {"room with a round island", {room, {{}, {}, {arcEdge(5, 4, 1, 0, 2 * kPi)}}}, 80 - kPi, 1e-12},
        {"stadium of bulges", {{{{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {0, 1, 0, 1}, {}}}, 8 + kPi, 1e-12},
        {"half disc of a line and an arc",
         {{{}, {}, {lineEdge(-2, 0, 2, 0), arcEdge(0, 0, 2, 0, kPi)}}},
         2 * kPi,
         1e-12},
        {"full ellipse", {{{}, {}, {ellipseEdge(1, 1, 3, 0.5)}}}, kPi * 3 * 1.5, 1e-12},
        {"room with a bulged island", {room, {{{2, 2}, {4, 2}}, {1, 1}, {}}}, 80 - kPi, 1e-12},
        {"far-off room with a round island",
         {{{{5e7, 5e7}, {5e7 + 10, 5e7}, {5e7 + 10, 5e7 + 8}, {5e7, 5e7 + 8}}, {}, {}},
          {{}, {}, {arcEdge(5e7 + 5, 5e7 + 4, 1, 0, 2 * kPi)}}},
         80 - kPi,
         1e-6},  // a square metre kept to a micron at fifty thousand kilometres
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbHatch h;
        for (const Loop& l : c.loops) {
            if (l.edges.empty())
                ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, l.vertices, l.bulges), Acad::eOk);
            else
                ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, l.edges), Acad::eOk);
        }
        // The area is read after the last loop is in, since an island counts against the outline
        // around it.
        double area = 0;
        ASSERT_EQ(h.getArea(area), Acad::eOk);
        EXPECT_NEAR(area, c.area, c.tol);
    }
}

class AcDbHatchJoinedLoopTest : public DbFixture {
protected:
    AcDbObjectId add(AcDbEntity* e) { return addToModelSpace(e); }
    AcDbObjectId line(double x0, double y0, double x1, double y1)
    {
        return add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)));
    }
    // Inserting at numVerts() appends, so the vertices keep the order of the list.
    AcDbObjectId openPline(std::initializer_list<AcGePoint2d> pts, bool closed = false)
    {
        AcDbPolyline* pl = new AcDbPolyline();
        for (const AcGePoint2d& p : pts) pl->addVertexAt(pl->numVerts(), p);
        pl->setClosed(closed);
        return add(pl);
    }
};

TEST_F(AcDbHatchJoinedLoopTest, CurvesMeetingEndToEndMakeOneLoop)
{
    // Bottom line, right side as an open polyline, a half-circle roof from (10,6) to (0,6), and the
    // left side drawn upwards (joined the other way round).
    const AcDbObjectIdArray ids{line(0, 0, 10, 0), openPline({{10, 0}, {10, 6}}),
                                add(new AcDbArc(AcGePoint3d(5, 6, 0), 5, 0, kPi)), line(0, 0, 0, 6)};
    // This hatch stays out of the database; only the boundary curves are added, because appendLoop
    // takes them by id.
    AcDbHatch h;
    h.setAssociative(true);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, ids), Acad::eOk);
    ASSERT_EQ(h.numLoops(), 1);
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    // The rectangle gives 10 * 6 = 60 and the roof, a half disc of radius 5, gives kPi * 25 / 2,
    // about 39.27.
    EXPECT_NEAR(area, 60 + kPi * 25 / 2, 1e-9);
    AcDbObjectIdArray assoc;
    h.getAssocObjIdsAt(0, assoc);
    // The ids come back in the order given, also for the left side that was joined in reverse.
    EXPECT_EQ(assoc, ids);
    Adesk::Int32 type = 0;
    AcGePoint2dArray v;
    AcGeDoubleArray b;
    ASSERT_EQ(h.getLoopAt(0, type, v, b), Acad::eOk);
    EXPECT_TRUE(type & AcDbHatch::kPolyline);
    // The corners are (0,0), (10,0), (10,6) and (0,6). A joint shared by two curves counts once,
    // and the start is not repeated at the end.
    EXPECT_EQ(v.length(), 4);
}

TEST_F(AcDbHatchJoinedLoopTest, AnOpenPolylineWhoseEndsMeetIsALoopAndOneThatGapsIsNot)
{
    AcDbHatch h;
    // The last vertex repeats the first, which closes the loop although the polyline is not
    // flagged closed. The triangle has the area 4 * 3 / 2 = 6.
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray{openPline({{0, 0}, {4, 0}, {4, 3}, {0, 0}})}),
              Acad::eOk);
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 6, 1e-9);
    // The ends (10, 0) and (14, 3) lie apart, so the loop is refused and the hatch keeps the one
    // it had.
    EXPECT_EQ(h.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray{openPline({{10, 0}, {14, 0}, {14, 3}})}),
              Acad::eInvalidInput);
    EXPECT_EQ(h.numLoops(), 1);
}

TEST_F(AcDbHatchJoinedLoopTest, AFullEllipseIsALoopOfItsOwn)
{
    // The major half axis of 3 points along y and the other is 3 * 0.5 = 1.5, so the area does not
    // depend on the axis lying along x.
    const AcDbObjectId id =
        add(new AcDbEllipse(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5));
    AcDbHatch h;
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray{id}), Acad::eOk);
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, kPi * 3 * 1.5, 1e-9);
    // The same ellipse stopped at kPi is only half of it; its ends do not meet, so it cannot stand
    // as a loop alone.
    const AcDbObjectId part =
        add(new AcDbEllipse(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5, 0, kPi));
    EXPECT_EQ(h.appendLoop(AcDbHatch::kExternal, AcDbObjectIdArray{part}), Acad::eInvalidInput);
    EXPECT_EQ(h.numLoops(), 1);
}

TEST_F(AcDbHatchJoinedLoopTest, CurvesThatDoNotCloseOneLoopAreRefused)
{
    struct Case {
        const char* name;
        AcDbObjectIdArray ids;
        Acad::ErrorStatus es;
        AcGeVector3d normal;
    };
    // Each row spoils one thing. The gap is the last line stopping at (0, 1), one short of the
    // start; the leftover line lies beyond a triangle that closes by itself. In the upright case
    // the triangle closes as well, so the status comes from the hatch normal along x, not from the
    // curves.
    const Case cases[] = {
        {"a gap",
         {line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 1)},
         Acad::eInvalidInput,
         AcGeVector3d::kZAxis},
        {"a piece left over",
         {line(0, 0, 10, 0), line(10, 0, 0, 10), line(0, 10, 0, 0), line(20, 0, 30, 0)},
         Acad::eInvalidInput,
         AcGeVector3d::kZAxis},
        {"a closed curve among them",
         {line(0, 0, 10, 0), openPline({{0, 0}, {1, 0}, {1, 1}}, true)},
         Acad::eInvalidInput,
         AcGeVector3d::kZAxis},
        {"a hatch standing upright",
         {line(0, 0, 10, 0), line(10, 0, 0, 10), line(0, 10, 0, 0)},
         Acad::eNotApplicable,
         AcGeVector3d::kXAxis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbHatch h;
        // The normal is set before the loop is appended, because the refusal of the upright hatch
        // depends on it.
        h.setNormal(c.normal);
        EXPECT_EQ(h.appendLoop(AcDbHatch::kExternal, c.ids), c.es);
        // A refused call must leave no partial loop behind.
        EXPECT_EQ(h.numLoops(), 0);
    }
}

}  // namespace
