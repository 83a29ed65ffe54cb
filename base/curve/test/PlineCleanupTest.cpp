/*
 * Tests removing redundant vertices, cutting a piece out of a polyline and joining two polylines.
 * Each case draws its polylines afresh or cuts from a shared one, calls the function and reads the
 * outcome back by id as vertex and bulge lists. Return value and geometry are checked separately,
 * because the functions can change a polyline and still return 0. Polylines opened by a test must
 * be closed before their lists are read.
 */
#include <cmath>

#include "base/curve/test/CurveFixture.h"
#include "base/curve/PlineCleanup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"

namespace {

// A bulge is the tangent of a quarter of the sweep, so this is the bulge of a 90° arc.
const double kQuarter = std::tan(std::atan(1.0) / 2);  // tan(22.5°)

using PlineCleanup = CurveTest;

::testing::AssertionResult ListsAre(AcDbObjectId id, const std::vector<Vert>& expected)
{
    // For a closed polyline the lists end with the start vertex once more, so five vertices are
    // expected back as six.
    Lists lists = ListsOf(id);
    if (lists.points.length() != int(expected.size()))
        return ::testing::AssertionFailure() << lists.points.length() << " vertices";
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!PointNear(lists.points[int(i)], expected[i].x, expected[i].y, 1e-9))
            return PointNear(lists.points[int(i)], expected[i].x, expected[i].y, 1e-9) << " at " << i;
        if (std::fabs(lists.bulges[int(i)] - expected[i].bulge) > 1e-9)
            return ::testing::AssertionFailure() << "bulge " << lists.bulges[int(i)] << " at " << i;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PlineCleanup, RedundantVerticesGo)
{
    struct Case {
        const char* what;
        std::vector<Vert> verts;
        bool closed;
        // Not the same as "something was removed": a repeated vertex that leaves only two is
        // dropped, and the result is still 0.
        int result;
        // Merged arcs add their sweeps, not their bulges. Two clockwise quarters make 180°, so the
        // new bulge is -tan(45°) = -1 and not -2 · tan(22.5°) ≈ -0.83.
        std::vector<Vert> after;
    } cases[] = {
        {"a vertex in a straight run",
         {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 5, 0}},
         false,
         1,
         {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}},
        {"a repeated vertex leaving two", {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, false, 0, {{0, 0, 0}, {10, 0, 0}}},
        {"two arcs of one circle",
         {{-1, 0, -kQuarter}, {0, 1, -kQuarter}, {1, 0, 0}},
         false,
         1,
         {{-1, 0, -1}, {1, 0, 0}}},
        {"a run turning back", {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}, false, 0, {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}},
        {"an arc after a line", {{0, 0, 0}, {5, 0, 0.5}, {10, 0, 0}}, false, 0, {{0, 0, 0}, {5, 0, 0.5}, {10, 0, 0}}},
        {"the start of a closed outline",
         {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         true,
         0,
         {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {5, 0, 0}}},
        {"a repeated and a straight vertex",
         {{0, 0, 0}, {3, 0, 0}, {3, 0, 0}, {6, 0, 0}, {6, 6, 0}},
         false,
         1,
         {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbObjectId id = AddPline(c.verts, c.closed);
        EXPECT_EQ(dist_cur_removeSamePt(id), c.result);
        EXPECT_TRUE(ListsAre(id, c.after));
    }
    EXPECT_EQ(dist_cur_removeSamePt(AcDbObjectId()), 0);
}

TEST_F(PlineCleanup, PlanVariantHasItsOwnTolerances)
{
    // A bulge of 5e-5 on the segment after the middle vertex counts as straight and the vertex
    // goes, while the same bulge on the segment before it keeps the vertex. The last case has two
    // neighbouring vertices to remove in one call.
    struct Case {
        std::vector<Vert> verts;
        std::vector<Vert> after;
    } cases[] = {
        {{{0, 0, 0}, {5, 0, 5e-5}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}},
        {{{0, 0, 5e-5}, {5, 0, 0}, {10, 0, 0}}, {{0, 0, 5e-5}, {5, 0, 0}, {10, 0, 0}}},
        {{{-1, 0, -kQuarter}, {0, 1, -kQuarter}, {1, 0, 0}}, {{-1, 0, -1}, {1, 0, 0}}},
        {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}, {15, 5, 0}}, {{0, 0, 0}, {15, 0, 0}, {15, 5, 0}}},
    };
    for (const Case& c : cases) {
        AcDbObjectId id = AddPline(c.verts);
        ReMoveSamePt(id);
        EXPECT_TRUE(ListsAre(id, c.after));
    }
}

TEST_F(PlineCleanup, PieceBetweenTwoPoints)
{
    AcDbObjectId id = AddPline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    struct Case {
        AcGePoint3d a, b;
        // The points (5, 1) and (11, 5) lie 1 away from the polyline: with snap 1 they are moved
        // onto it, with 0 the call fails. The order of the points does not matter, as the piece
        // keeps the polyline's direction, and two equal points give no piece.
        int snap, result;
    } cases[] = {
        {{5, 0, 0}, {10, 5, 0}, 0, 1}, {{10, 5, 0}, {5, 0, 0}, 0, 1}, {{5, 1, 0}, {11, 5, 0}, 1, 1},
        {{5, 1, 0}, {11, 5, 0}, 0, 0}, {{5, 0, 0}, {5, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        AcDbPolyline* piece = new AcDbPolyline;  // a result left from before is replaced
        EXPECT_EQ(dist_pl_getsubpl(id, c.a, c.b, piece, c.snap), c.result);
        if (c.result) {
            // Stops the test here, since AddEnt would go on to use the null pointer.
            ASSERT_NE(piece, nullptr);
            // The piece belongs to no drawing yet. Adding it gives it an id to read the lists by
            // and hands its ownership to the database.
            AcDbObjectId pieceId = AddEnt(piece);
            EXPECT_TRUE(ListsAre(pieceId, {{5, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
        } else {
            // On failure the polyline passed in is not handed back either, so the caller has
            // nothing to delete.
            EXPECT_EQ(piece, nullptr);
        }
    }
}

TEST_F(PlineCleanup, JoiningAtMatchingEnds)
{
    struct Case {
        const char* what;
        std::vector<Vert> first, second;
        double tol;
        // 0 does not mean the first polyline is unchanged: when no ends meet, the second one's
        // vertices are still appended to it.
        int result;
        // The first polyline is reversed when it is its start that meets, which turns the bulge
        // 0.5 at (0, 0) into -0.5 at (10, 0). Ends 0.005 apart merge into one vertex, taken from
        // the second polyline, whereas ends 0.05 apart both stay with a short segment between
        // them.
        std::vector<Vert> joined;
        bool closed;
    } cases[] = {
        {"ends within the tolerance",
         {{0, 0, 0}, {10, 0, 0}},
         {{20, 0, 0}, {10.005, 0, 0}},
         0.1,
         1,
         {{0, 0, 0}, {10.005, 0, 0}, {20, 0, 0}},
         false},
        {"ends apart by more than 0.01",
         {{0, 0, 0}, {10, 0, 0}},
         {{10.05, 0, 0}, {20, 0, 0}},
         0.1,
         1,
         {{0, 0, 0}, {10, 0, 0}, {10.05, 0, 0}, {20, 0, 0}},
         false},
        {"both starts, arcs kept",
         {{0, 0, 0.5}, {10, 0, 0}},
         {{0, 0, 0}, {0, -10, 0}},
         0.1,
         1,
         {{10, 0, -0.5}, {0, 0, 0}, {0, -10, 0}},
         false},
        // The start of the first meets the end of the second before its end meets the second's start.
        {"closing the outline",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}},
         0.1,
         1,
         {{10, 10, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, {10, 10, 0}},
         true},
        {"touching ends, the roads' tolerance",
         {{0, 0, 0}, {10, 0, 0}},
         {{20, 0, 0}, {10, 0, 0}},
         0.001,
         1,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}},
         false},
        // Neither is reversed: the second follows as it is, after a straight segment.
        {"ends that do not meet",
         {{0, 0, 0}, {10, 0, 0}},
         {{60, 60, 0}, {50, 50, 0}},
         0.1,
         0,
         {{0, 0, 0}, {10, 0, 0}, {60, 60, 0}, {50, 50, 0}},
         false},
        {"tolerance 0, ends 10 apart",
         {{0, 0, 0}, {10, 0, 0}},
         {{20, 0, 0}, {30, 0, 0}},
         0,
         0,
         {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}},
         false},
        // Tolerance 0 joins ends that are equal.
        {"tolerance 0, the other ends meeting",
         {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         {{0, 10, 0}, {0, 0, 0}},
         0,
         1,
         {{10, 10, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}},
         false},
        {"tolerance 0, a cut edge onto its piece",
         {{100, 0, 0}, {200, 0, 0}, {200, 100, 0}, {100, 100, 0}},
         {{100, 100, 0}, {100, 0, 0}},
         0,
         1,
         {{100, 100, 0}, {200, 100, 0}, {200, 0, 0}, {100, 0, 0}, {100, 100, 0}},
         true},
        {"a gap of exactly the tolerance",
         {{0, 0, 0}, {10, 0, 0}},
         {{10.5, 0, 0}, {20, 0, 0}},
         0.5,
         1,
         {{0, 0, 0}, {10, 0, 0}, {10.5, 0, 0}, {20, 0, 0}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbObjectId first = AddPline(c.first), second = AddPline(c.second);
        AcDbPolyline *pFirst = nullptr, *pSecond = nullptr;
        ASSERT_EQ(acdbOpenObject(pFirst, first, AcDb::kForWrite), Acad::eOk);
        // Read access is enough, because the second polyline only supplies vertices.
        ASSERT_EQ(acdbOpenObject(pSecond, second, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(dist_pl_hb(pFirst, pSecond, c.tol), c.result);
        EXPECT_EQ(bool(pFirst->isClosed()), c.closed);
        // Both are closed before the lists are compared, since that opens them again by id and
        // would fail on one still open for write.
        pFirst->close();
        pSecond->close();
        EXPECT_TRUE(ListsAre(first, c.joined));
        EXPECT_TRUE(ListsAre(second, c.second)) << "the second polyline is not changed";
    }
}

}  // namespace
