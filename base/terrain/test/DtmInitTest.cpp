/*
 * Runs Init on small plans worked out by hand and on random spots, then checks the triangles it
 * appends and what it reports. Break line ends are pulled in by 0.001 before the triangulation, so
 * expected edges are looked up through pulledIn or with shifted coordinates. Expected triangle
 * counts come from 2n - 2 - h, for n distinct plan positions with h of them on the hull. The
 * fixture's host records printed text, message boxes and transaction events and can be told to
 * fail, so the error path is tested beside the geometry.
 */
#include "base/terrain/test/TerrainFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/terrain/CMyTin.h"
#include "base/terrain/ESMessage.h"
#include "base/terrain/internal/Containment.h"
#include "testsupport/SuiteTest.h"

namespace {

using InitTest = TerrainTest;

AcGePoint3d P(double x, double y, double z = 0.0) { return AcGePoint3d(x, y, z); }

AcGePoint3dArray square(double size, double z = 0.0)
{
    return AcGePoint3dArray({P(0, 0, z), P(size, 0, z), P(size, size, z), P(0, size, z)});
}

// The comparison takes in z, so callers must give the right height too; the end of a sloping break
// line shifts in z as well when it is pulled in.
bool hasVertex(const DTMTriangle& t, const AcGePoint3d& p)
{
    return t.m_vertex0.isEqualTo(p) || t.m_vertex1.isEqualTo(p) || t.m_vertex2.isEqualTo(p);
}

// Whether some triangle has both points as vertices: the segment between them is an edge.
bool hasEdge(const AcArray<DTMTriangle>& triangles, const AcGePoint3d& a, const AcGePoint3d& b)
{
    // Two vertices of one triangle are always joined by a side, so no edge list is needed. a and b
    // must differ, or a single matching vertex would pass for an edge.
    for (const DTMTriangle& t : triangles)
        if (hasVertex(t, a) && hasVertex(t, b)) return true;
    return false;
}

// The break line's end as the build moves it: 0.001 towards the other end.
AcGePoint3d pulledIn(const AcGePoint3d& from, const AcGePoint3d& to) { return from + (to - from).normal() * 0.001; }

double planAreaSum(const AcArray<DTMTriangle>& triangles)
{
    // The areas are signed and each must be positive, so a reversed triangle cannot cancel another
    // one; a gap or an overlap then shows as a wrong total.
    double sum = 0.0;
    for (const DTMTriangle& t : triangles) {
        double a = dtm::planArea(t.m_vertex0, t.m_vertex1, t.m_vertex2);
        EXPECT_GT(a, 0.0) << "counter-clockwise in plan";
        sum += a;
    }
    return sum;
}

TEST_F(InitTest, EmptyInputGivesNoTrianglesPrintsTheTitleAndTheEndAndSucceeds)
{
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(AcGePoint3dArray(), AcArray<DTMSegment>(), triangles));
    EXPECT_TRUE(triangles.isEmpty());
    // The carriage return goes back to the start of the line, so the finished progress text
    // overwrites the title. Even without spots the progress has to reach 100%.
    EXPECT_EQ(host.printed, L"\n正在构建设计三角网...\r 正在构建设计三角网...  100%   |           .");
    EXPECT_EQ(host.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(logFile(), "");
}

TEST_F(InitTest, CollinearOrTooFewPointsGiveNoTrianglesAndSucceed)
{
    AcArray<DTMTriangle> triangles;
    // All four points lie on y = x and enclose no area. That counts as a valid empty network, not
    // as a failure, so the result is still true.
    EXPECT_TRUE(Init(AcGePoint3dArray({P(0, 0), P(1, 1), P(2, 2), P(5, 5)}), AcArray<DTMSegment>(), triangles));
    EXPECT_TRUE(Init(AcGePoint3dArray({P(0, 0), P(1, 1)}), AcArray<DTMSegment>(), triangles));
    EXPECT_TRUE(triangles.isEmpty());
}

TEST_F(InitTest, TrianglesCoverTheHullCounterClockwiseAndAreAppended)
{
    AcGePoint3dArray spots = square(10.0);
    spots.append(P(3, 4, 1));
    spots.append(P(7, 2, 2));
    AcArray<DTMTriangle> triangles;
    // An entry already in the list: Init must add behind it and neither clear nor overwrite it.
    DTMTriangle marker(P(-1, -1, -1), P(-2, -2, -2), P(-3, -3, -3));
    triangles.append(marker);
    EXPECT_TRUE(Init(spots, AcArray<DTMSegment>(), triangles));
    ASSERT_EQ(triangles.length(), 1 + 6);  // 2n - 2 - hull for 6 points with 4 on the hull
    EXPECT_TRUE(triangles[0].m_vertex2.isEqualTo(marker.m_vertex2));
    // The marker's vertices lie on one line, so its plan area is 0 and it would fail the
    // positive-area check in planAreaSum.
    triangles.removeAt(0);
    EXPECT_NEAR(planAreaSum(triangles), 100.0, 1e-9);
    // Every vertex is a spot height with its own z.
    for (const DTMTriangle& t : triangles)
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(spots.contains(t[k])) << t[k].x << "," << t[k].y;
}

TEST_F(InitTest, TheProgressEndsAt100WhateverTheCountOfSpots)
{
    for (int n : {3, 4, 7, 26}) {
        host.printed.clear();
        AcGePoint3dArray spots;
        for (int i = 0; i < n; ++i) spots.append(P(i, i * i % 7, 0));
        AcArray<DTMTriangle> triangles;
        EXPECT_TRUE(Init(spots, AcArray<DTMSegment>(), triangles));
        // Progress is redrawn after a carriage return, so the text behind the last one is what
        // stays on the screen.
        const size_t last = host.printed.rfind(L'\r');
        ASSERT_NE(std::wstring::npos, last) << n;
        const std::wstring end = L"\r 正在构建设计三角网...  100%";
        EXPECT_EQ(end, host.printed.substr(last, end.size())) << n;
        EXPECT_EQ(host.printed.find(L"100%"), host.printed.rfind(L"100%")) << "shown once";
    }
}

TEST_F(InitTest, TheFirstHeightGivenAtAPlanPositionWins)
{
    AcGePoint3dArray spots = square(10.0, 5.0);
    spots.append(P(4, 4, 1.0));
    spots.append(P(4, 4, 2.0));      // same plan position later: ignored
    spots.append(P(0, 0, 9.0));      // likewise for a corner
    AcArray<DTMSegment> breakLines;  // its start, pulled in, is (6.001, 6): a spot there is later
    breakLines.append(DTMSegment(P(6, 6, 3.0), P(8, 6, 3.0)));
    spots.append(P(6.001, 6, 7.0));
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(spots, breakLines, triangles));
    // Every vertex at one of the three positions carries the first height given there, and each
    // position is a vertex of the network.
    int inner = 0, corner = 0, pulledIn = 0;
    // The height checks sit inside position matches and would pass unnoticed if a position were
    // missing from the network; the three counters rule that out.
    for (const DTMTriangle& t : triangles) {
        for (int k = 0; k < 3; ++k) {
            AcGePoint3d v = t[k];
            if (v.x == 4 && v.y == 4) {
                EXPECT_EQ(v.z, 1.0);
                ++inner;
            }
            if (v.x == 0 && v.y == 0) {
                EXPECT_EQ(v.z, 5.0);
                ++corner;
            }
            if (v.x == 6.001 && v.y == 6) {
                EXPECT_EQ(v.z, 3.0);
                ++pulledIn;
            }
        }
    }
    EXPECT_GT(inner, 0);
    EXPECT_GT(corner, 0);
    EXPECT_GT(pulledIn, 0);
    // Seven distinct positions remain: four corners, (4, 4) and the two line ends (6.001, 6) and
    // (7.999, 6). The three repeated spots add no vertex, which leaves 14 - 2 - 4 = 8 triangles.
    EXPECT_EQ(triangles.length(), 2 * 7 - 2 - 4);
}

TEST_F(InitTest, OfTwoCrossingBreakLinesTheFirstStays)
{
    AcGePoint3d a = P(1, 1), b = P(9, 9), c = P(1, 9), d = P(9, 1);
    // Both orders are run on the same two diagonals, which cross at (5, 5), so only the position
    // in the list can decide which one survives.
    for (int order = 0; order < 2; ++order) {
        AcArray<DTMSegment> breakLines;
        breakLines.append(order == 0 ? DTMSegment(a, b) : DTMSegment(c, d));
        breakLines.append(order == 0 ? DTMSegment(c, d) : DTMSegment(a, b));
        AcArray<DTMTriangle> triangles;
        EXPECT_TRUE(Init(square(10.0), breakLines, triangles));
        AcGePoint3d s = order == 0 ? a : c, e = order == 0 ? b : d;
        AcGePoint3d s2 = order == 0 ? c : a, e2 = order == 0 ? d : b;
        EXPECT_TRUE(hasEdge(triangles, pulledIn(s, e), pulledIn(e, s))) << order;
        // The dropped line's ends are gone with it.
        for (const DTMTriangle& t : triangles) {
            EXPECT_FALSE(hasVertex(t, pulledIn(s2, e2))) << order;
            EXPECT_FALSE(hasVertex(t, pulledIn(e2, s2))) << order;
        }
        // Four corners and the two ends of the kept line make n = 6, hence 6 triangles; a vertex
        // added at the crossing would give 8.
        EXPECT_EQ(triangles.length(), 2 * 6 - 2 - 4);
    }
    // Dropping a crossing line is part of normal work: nothing goes to the log and no box appears.
    EXPECT_EQ(logFile(), "");
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(InitTest, ARejectedLineLeavesNoTraceForLaterLines)
{
    // The third line starts, once pulled in, exactly on the second and crosses the first: it is
    // dropped. The fourth crosses the second exactly where the third's start was; without that
    // vertex it is a crossing, so it is dropped too.
    ASSERT_EQ(4.999 + 0.001, 5.0);
    AcArray<DTMSegment> breakLines;
    breakLines.append(DTMSegment(P(7, 3), P(7, 7)));
    breakLines.append(DTMSegment(P(5, 1), P(5, 9)));
    breakLines.append(DTMSegment(P(4.999, 5), P(8, 5)));
    breakLines.append(DTMSegment(P(3, 5), P(6, 5)));
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(square(10.0), breakLines, triangles))
        << host.printed << (host.boxes.empty() ? L"" : host.boxes[0]);
    EXPECT_TRUE(hasEdge(triangles, P(5, 1.001), P(5, 8.999)));
    EXPECT_TRUE(hasEdge(triangles, P(7, 3.001), P(7, 6.999)));
    for (const DTMTriangle& t : triangles)
        for (const AcGePoint3d& gone : {P(5, 5), P(7.999, 5), P(3.001, 5), P(5.999, 5)})
            EXPECT_FALSE(hasVertex(t, gone)) << gone.x << "," << gone.y;
    // Four corners and the four ends of the two vertical lines give n = 8, so 10 triangles; a
    // leftover vertex of a dropped line would add two.
    EXPECT_EQ(triangles.length(), 2 * 8 - 2 - 4);
}

TEST_F(InitTest, LinesSharingAnEndBothStayAndAPointLineAddsOneVertex)
{
    AcArray<DTMSegment> breakLines;
    breakLines.append(DTMSegment(P(2, 2), P(5, 5)));
    breakLines.append(DTMSegment(P(5, 5), P(8, 2)));
    breakLines.append(DTMSegment(P(3, 7, 1.0), P(3, 7, 4.0)));  // ends coincide in plan
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(square(10.0), breakLines, triangles));
    // The shared end (5, 5) turns into two vertices, each 0.001 along its own line, so the lines
    // no longer touch and neither counts as crossing the other.
    EXPECT_TRUE(hasEdge(triangles, pulledIn(P(2, 2), P(5, 5)), pulledIn(P(5, 5), P(2, 2))));
    EXPECT_TRUE(hasEdge(triangles, pulledIn(P(5, 5), P(8, 2)), pulledIn(P(8, 2), P(5, 5))));
    // 4 corners, 4 line ends and one vertex at (3, 7) with the shortened start's height.
    EXPECT_EQ(triangles.length(), 2 * 9 - 2 - 4);
    bool found = false;
    for (const DTMTriangle& t : triangles)
        for (int k = 0; k < 3; ++k)
            if (t[k].x == 3 && t[k].y == 7) {
                found = true;
                // The line runs straight up, so pulling in its start changes only z, from 1 to
                // 1.001. Its other end has the same plan position and comes later, so its height
                // is ignored.
                EXPECT_DOUBLE_EQ(t[k].z, 1.001);
            }
    EXPECT_TRUE(found);
}

TEST_F(InitTest, ABreakLineForcesItsEdgeAgainstDelaunay)
{
    // Without the line the short diagonal (5,1)-(5,9)... the flat rhombus takes (1,5)-(9,5).
    AcGePoint3dArray spots({P(1, 5), P(9, 5), P(5, 4), P(5, 6)});
    AcArray<DTMTriangle> free;
    EXPECT_TRUE(Init(spots, AcArray<DTMSegment>(), free));
    // The circle through (1, 5), (9, 5) and (5, 4) has its centre at (5, 12.5) and radius 8.5. (5,
    // 6) is 6.5 from that centre and so inside, which rules out the long diagonal for Delaunay.
    EXPECT_TRUE(hasEdge(free, P(5, 4), P(5, 6)));
    AcArray<DTMSegment> breakLines;
    breakLines.append(DTMSegment(P(0.999, 5), P(9.001, 5)));  // pulled in to the two spots
    AcArray<DTMTriangle> forced;
    EXPECT_TRUE(Init(spots, breakLines, forced));
    EXPECT_TRUE(hasEdge(forced, P(1, 5), P(9, 5)));
    // The two diagonals cross at (5, 5), so the network can hold only one of them.
    EXPECT_FALSE(hasEdge(forced, P(5, 4), P(5, 6)));
}

TEST_F(InitTest, TheBreakLinesGivenStayUnchanged)
{
    AcArray<DTMSegment> breakLines;
    breakLines.append(DTMSegment(P(1, 1), P(9, 9)));
    breakLines.append(DTMSegment(P(1, 9), P(9, 1)));
    AcArray<DTMSegment> before = breakLines;
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(square(10.0), breakLines, triangles));
    ASSERT_EQ(breakLines.length(), 2);
    EXPECT_TRUE(breakLines[0].m_ptStart.isEqualTo(before[0].m_ptStart, AcGeTol()));
    // Pulled in, this end would have x of about 8.9993, so the exact comparison shows that Init
    // did not move the caller's points. The line is also the one dropped for crossing, yet it
    // stays in the list.
    EXPECT_EQ(breakLines[1].m_ptEnd.x, 9.0);
}

TEST_F(InitTest, CoordinatesThatAreNotNumbersAreSkippedWithOneMessage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    AcGePoint3dArray spots = square(10.0);
    spots.append(P(nan, 1));
    spots.append(P(2, inf));
    spots.append(P(3, 3, nan));
    AcArray<DTMSegment> breakLines;
    // One bad end discards the whole line, so (1, 1) does not become a vertex either; only the
    // four corners are left, which gives two triangles.
    breakLines.append(DTMSegment(P(1, 1), P(-inf, 9)));
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(spots, breakLines, triangles));
    EXPECT_EQ(triangles.length(), 2);
    // Three spots and one line make the 4 in the message, so a line counts once. Position 0 means
    // that the message comes before the title.
    EXPECT_EQ(host.printed.find(L"\n4个高程点或约束边的坐标不是有效数值，已跳过"), 0u) << suite::Utf8(host.printed);
    EXPECT_NE(host.printed.find(L"\n正在构建设计三角网..."), std::wstring::npos);
    // One check covers all three coordinates: a sum with a NaN or an infinity in it is never
    // finite.
    for (const DTMTriangle& t : triangles)
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(t[k].x + t[k].y + t[k].z));
}

TEST_F(InitTest, AFailureIsReportedAndAbortsTheTransaction)
{
    host.failOn = L"正在构建设计三角网";  // the host fails while the build prints its title
    AcArray<DTMTriangle> triangles;
    EXPECT_FALSE(Init(square(10.0), AcArray<DTMSegment>(), triangles));
    EXPECT_EQ(host.boxes, std::vector<std::wstring>{L"错误"});
    EXPECT_EQ(host.events, (std::vector<std::string>{"start", "abort"}));
    EXPECT_EQ(logFile(), "\n错误");
    EXPECT_TRUE(triangles.isEmpty());

    // The host keeps adding to its event list, so it is emptied to see the second call alone.
    // failOn is still set, which makes that call fail as well.
    host.events.clear();
    host.hasDocument = false;  // no current document: no transaction to end or abort
    EXPECT_FALSE(Init(square(10.0), AcArray<DTMSegment>(), triangles));
    EXPECT_EQ(host.events, std::vector<std::string>{"none"});
    EXPECT_EQ(logFile(), "\n错误\n错误");
}

TEST_F(InitTest, ESMessageReportsByModeAndAppendsToTheLog)
{
    // The third argument picks the output: -1 prints on the command line, 1 opens a box and 0
    // shows nothing. The log gets the text in each case, with a line break in front.
    ESMessage(3, L"出现交叉的约束边，无法初始化三角网", -1).report();
    EXPECT_EQ(host.printed, L"\n出现交叉的约束边，无法初始化三角网");
    EXPECT_TRUE(host.boxes.empty());
    ESMessage(1, L"错误", 1).report();
    EXPECT_EQ(host.boxes, std::vector<std::wstring>{L"错误"});
    ESMessage(7, L"静默", 0).report();  // mode 0: shown nowhere, still logged
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(logFile(), "\n出现交叉的约束边，无法初始化三角网\n错误\n静默");
}

TEST_F(InitTest, AReportWithoutAWritableLogStillShowsTheMessage)
{
    // A folder of that name keeps the log from being opened as a file, so the write fails; the box
    // must not depend on it.
    std::filesystem::create_directory("FastError.txt");  // a folder where the log should be
    ESMessage(1, L"错误", 1).report();
    EXPECT_EQ(host.boxes, std::vector<std::wstring>{L"错误"});
}

}  // namespace

namespace {

TEST_F(InitTest, SpotHeightsOnABreakLineSplitItAndOverlappingLinesBothStay)
{
    // Spots exactly on the pulled-in line (y = 5) become vertices of it; the second line overlaps
    // the first along y = 5 without crossing it.
    AcGePoint3dArray spots = square(10.0);
    // The spots share z = 2 with both lines because hasEdge compares heights too; another z would
    // make the lookups below miss.
    spots.append(P(3, 5, 2));
    spots.append(P(6, 5, 2));
    AcArray<DTMSegment> breakLines;
    breakLines.append(DTMSegment(P(1, 5, 2), P(8, 5, 2)));
    breakLines.append(DTMSegment(P(4, 5, 2), P(9, 5, 2)));
    AcArray<DTMTriangle> triangles;
    EXPECT_TRUE(Init(spots, breakLines, triangles)) << host.printed;
    // Along y = 5 the vertices are at x = 1.001, 3, 4.001, 6, 7.999 and 8.999. Each line is also
    // split by the other's end inside it: the first at 4.001, the second at 7.999.
    EXPECT_TRUE(hasEdge(triangles, P(1.001, 5, 2), P(3, 5, 2)));
    EXPECT_TRUE(hasEdge(triangles, P(3, 5, 2), P(4.001, 5, 2)));
    EXPECT_TRUE(hasEdge(triangles, P(6, 5, 2), P(7.999, 5, 2)));
    EXPECT_TRUE(hasEdge(triangles, P(7.999, 5, 2), P(8.999, 5, 2)));
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(InitTest, WithoutBreakLinesTheNetworkIsDelaunay)
{
    AcGePoint3dArray spots = planeSpots(300, 100.0, 23);
    AcArray<DTMTriangle> triangles;
    ASSERT_TRUE(Init(spots, AcArray<DTMSegment>(), triangles));
    for (const DTMTriangle& t : triangles) {
        // No spot lies strictly inside the circumcircle (the in-circle determinant, CCW order).
        for (const AcGePoint3d& s : spots) {
            double ax = t.m_vertex0.x - s.x, ay = t.m_vertex0.y - s.y;
            double bx = t.m_vertex1.x - s.x, by = t.m_vertex1.y - s.y;
            double cx = t.m_vertex2.x - s.x, cy = t.m_vertex2.y - s.y;
            // Positive means inside the circle, given counter-clockwise order. For (0,0), (1,0),
            // (0,1) and the spot (0.25, 0.25) it is 0.0625 + 0.15625 + 0.15625 = 0.375. For a spot
            // that is one of the triangle's own vertices it is 0, so those need no exception.
            double det = (ax * ax + ay * ay) * (bx * cy - cx * by) - (bx * bx + by * by) * (ax * cy - cx * ay) +
                         (cx * cx + cy * cy) * (ax * by - bx * ay);
            // The small allowance is for rounding, and it lets through spots that lie on the
            // circle itself.
            ASSERT_LE(det, 1e-6) << s.x << "," << s.y;
        }
    }
}

}  // namespace

namespace {

TEST_F(InitTest, AmongManyRepeatedPositionsTheFirstHeightAlwaysWins)
{
    // Every position given three times in a shuffled order: the first of each keeps its height.
    std::mt19937_64 random(31);
    AcGePoint3dArray base = planeSpots(400, 100.0, 29), spots;
    std::vector<int> order;
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < base.length(); ++i) order.push_back(i);
    std::shuffle(order.begin(), order.end(), random);
    // NaN marks a position not seen yet; no real z can be mistaken for it.
    std::vector<double> firstZ(base.length(), std::nan(""));
    for (std::size_t k = 0; k < order.size(); ++k) {
        int i = order[k];
        // The height is the place in the input list, so all 1200 differ and a wrong z tells which
        // copy was taken.
        double z = static_cast<double>(k);
        if (std::isnan(firstZ[i])) firstZ[i] = z;
        spots.append(AcGePoint3d(base[i].x, base[i].y, z));
    }
    AcArray<DTMTriangle> triangles;
    ASSERT_TRUE(Init(spots, AcArray<DTMSegment>(), triangles));
    int checked = 0;
    for (const DTMTriangle& t : triangles)
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < base.length(); ++i)
                if (t[k].x == base[i].x && t[k].y == base[i].y) {
                    ASSERT_EQ(t[k].z, firstZ[i]);
                    ++checked;
                }
    // Each triangle corner must match exactly one base position, which also shows that x and y
    // pass through the build unchanged. Without this count, corners that match nothing would skip
    // the height check unseen.
    EXPECT_EQ(checked, 3 * triangles.length());
}

}  // namespace
