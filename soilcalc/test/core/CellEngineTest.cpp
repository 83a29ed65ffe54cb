#include "soilcalc/core/CellEngine.h"
#include "soilcalc/core/PlanPolygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

struct RecordingSink : ZeroLineSink {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    int errors = 0;
    void ZeroLine(const AcGePoint3d& from, const AcGePoint3d& to) override { lines.emplace_back(from, to); }
    void ZeroLineError() override { ++errors; }
};

// A cell through the plan points with natural 0 and design = the difference.
TFWG Cell(const std::vector<AcGePoint2d>& corners, const std::vector<double>& d)
{
    TFWG cell;
    double a = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        cell.vertices.append(AcGePoint3d(corners[i].x, corners[i].y, 0));
        cell.natural.append(10);
        cell.design.append(10 + d[i]);
        const AcGePoint2d& q = corners[(i + 1) % corners.size()];
        a += corners[i].x * q.y - q.x * corners[i].y;
    }
    cell.area = std::fabs(a) / 2;
    return cell;
}

TFWG Square(const std::vector<double>& d, double x = 0, double y = 0, double s = 20)
{
    return Cell({{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}}, d);
}

struct QuadCase {
    std::vector<double> d;
    double fill, cut, fillArea, cutArea;
    size_t zeroLines;
};

TEST(CellEngine, FourCornerCasesFileAreasAndVolumes)
{
    const QuadCase cases[] = {
        {{1, 1, 1, 1}, 400, 0, 400, 0, 0},
        {{-1, -1, -1, -1}, 0, -400, 0, 400, 0},
        {{0, 0, 0, 0}, 0, 0, 0, 400, 0},
        {{1, 1, 1, -1}, 210, -50.0 / 3, 350, 50, 1},
        // Saddle: the fill corners c0, c2 cut off (area 50 each, 100/3 together), the rest over divisor 6.
        {{1, -1, 1, -1}, 100.0 / 3, -(300.0 * 2 / 6), 100, 300, 2},
        {{1, 1, -1, -1}, 100, -100, 200, 200, 1},
        {{1, -1, -1, 1}, 100, -100, 200, 200, 1},
        {{0, 1, 0, -1}, 200.0 / 3, -200.0 / 3, 200, 200, 1},
        {{1, 0, -1, 0}, 200.0 / 3, -200.0 / 3, 200, 200, 1},
    };
    for (const QuadCase& c : cases) {
        RecordingSink sink;
        CellResult r;
        EXPECT_EQ(CalcQuadCell(Square(c.d), r, sink), 1);
        EXPECT_NEAR(r.fillVolume, c.fill, 1e-9) << c.d[0] << c.d[1] << c.d[2] << c.d[3];
        EXPECT_NEAR(r.cutVolume, c.cut, 1e-9) << c.d[0] << c.d[1] << c.d[2] << c.d[3];
        EXPECT_NEAR(r.fillArea, c.fillArea, 1e-9);
        EXPECT_NEAR(r.cutArea, c.cutArea, 1e-9);
        EXPECT_EQ(sink.lines.size(), c.zeroLines);
        EXPECT_EQ(sink.errors, 0);
    }
}

TEST(CellEngine, ZeroLinesRunWhereTheSurfacesMeet)
{
    RecordingSink sink;
    CellResult r;
    CalcQuadCell(Square({1, 1, 1, -1}), r, sink);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_TRUE(sink.lines[0].first.isEqualTo(AcGePoint3d(10, 20, 0)));
    EXPECT_TRUE(sink.lines[0].second.isEqualTo(AcGePoint3d(0, 10, 0)));
    sink.lines.clear();
    CalcQuadCell(Square({0, 1, 0, -1}), r, sink);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_TRUE(sink.lines[0].first.isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(sink.lines[0].second.isEqualTo(AcGePoint3d(20, 20, 0)));
    sink.lines.clear();
    CalcQuadCell(Square({1, 1, -1, -1}), r, sink);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NEAR(sink.lines[0].first.y, 10, 1e-12);
    EXPECT_NEAR(sink.lines[0].second.y, 10, 1e-12);
}

TEST(CellEngine, OnGradeCornerBesideBothSignsSplitsOnItsDiagonal)
{
    RecordingSink sink;
    CellResult r;
    // 1, 0, −1, −1: triangles c1 c2 c3 (0, −1, −1) and c1 c3 c0 (0, −1, 1).
    EXPECT_EQ(CalcQuadCell(Square({1, 0, -1, -1}), r, sink), 1);
    EXPECT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(sink.errors, 0);
    // Exact for the planar pieces: (c1,c2,c3) −400/3; the other half splits at the midpoint of c3–c0.
    EXPECT_NEAR(r.fillVolume, 100.0 / 3, 1e-9);
    EXPECT_NEAR(r.cutVolume, -400.0 / 3 - 100.0 / 3, 1e-9);
    EXPECT_NEAR(r.fillArea + r.cutArea, 400, 1e-9);
}

TEST(CellEngine, ZeroPointsCloserThanTheToleranceGiveTheErrorAndNothing)
{
    RecordingSink sink;
    CellResult r;
    // The odd corner is so near grade that both crossings lie within 0.005 of it.
    EXPECT_EQ(CalcQuadCell(Square({1, 1, 1, -0.0001}), r, sink), 0);
    EXPECT_EQ(sink.errors, 1);
    EXPECT_TRUE(sink.lines.empty());
    EXPECT_EQ(r.fillVolume, 0);
    EXPECT_EQ(r.cutVolume, 0);
}

TEST(CellEngine, SoilFactorsScaleCutAndFill)
{
    RecordingSink sink;
    double fill = 0, cut = 0;
    CellVolumes(Square({-0.25, -0.25, -0.25, -0.25}), 1.2, 0.9, fill, cut, sink);
    CellVolumes(Square({0.25, 0.25, 0.25, 0.25}), 1.2, 0.9, fill, cut, sink);
    EXPECT_NEAR(cut, -120, 1e-9);
    EXPECT_NEAR(fill, 90, 1e-9);
}

TEST(CellEngine, TrianglePieces)
{
    RecordingSink sink;
    CellResult r;
    // 1, 1, −1 on the right triangle (0,0), (20,0), (0,20): c2 cut off at the edges' midpoints.
    TFWG t = Cell({{0, 0}, {20, 0}, {0, 20}}, {1, 1, -1});
    CalcTriangleCell(t, r, sink);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NEAR(r.cutArea, 50, 1e-9);
    EXPECT_NEAR(r.cutVolume, -50.0 / 3, 1e-9);
    EXPECT_NEAR(r.fillVolume, 150 * 2.0 / 4, 1e-9);
    // A corner on grade: the zero point falls on it, so the rest is a triangle and takes the mean of its three
    // corners (0, 0, −2), as the plane does; a mean over four would count the zero point twice (−18).
    CellResult onGrade;
    CalcTriangleCell(Cell({{0, 0}, {12, 0}, {0, 9}}, {0, 1, -2}), onGrade, sink);
    EXPECT_NEAR(onGrade.fillArea, 18, 1e-9);
    EXPECT_NEAR(onGrade.fillVolume, 6, 1e-9);
    EXPECT_NEAR(onGrade.cutArea, 36, 1e-9);
    EXPECT_NEAR(onGrade.cutVolume, -24, 1e-9);
    // Another corner count leaves the results as they were.
    CellResult untouched;
    untouched.fillVolume = 7;
    CalcTriangleCell(Square({1, 1, 1, 1}), untouched, sink);
    EXPECT_EQ(untouched.fillVolume, 7);
}

TEST(CellEngine, RemoveNearPointsKeepsTheLastOfACluster)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(0.005, 0, 0));
    points.append(AcGePoint3d(5, 0, 0));
    RemoveNearPoints(points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0].x, 0.005);
    EXPECT_EQ(points[1].x, 5);
}

TEST(CellEngine, TriangulationOfSquaresRingsAndBoxCentres)
{
    AcArray<TFWG> triangles;
    TriangulateCell(Square({0, 0, 0, 0}), triangles);
    ASSERT_EQ(triangles.length(), 2);
    EXPECT_NEAR(triangles[0].area, 200, 1e-9);
    EXPECT_NEAR(triangles[1].area, 200, 1e-9);
    EXPECT_TRUE(triangles[0].vertices[1].isEqualTo(AcGePoint3d(20, 0, 0)));

    EXPECT_TRUE(TriangleBoxCentre(AcGePoint3d(0, 0, 5), AcGePoint3d(2, 0, 7), AcGePoint3d(10, 4, 9))
                    .isEqualTo(AcGePoint3d(5, 2, 5)));

    // A comb: ears are clipped until nothing is left and the areas sum to the ring's.
    const std::vector<AcGePoint2d> comb = {{0, 0}, {30, 0}, {30, 10}, {20, 10}, {20, 2}, {10, 2}, {10, 10}, {0, 10}};
    TFWG ring = Cell(comb, std::vector<double>(comb.size(), 0));
    triangles.removeAll();
    TriangulateCell(ring, triangles);
    double sum = 0;
    for (int i = 0; i < triangles.length(); ++i) sum += triangles[i].area;
    EXPECT_EQ(triangles.length(), 6);
    EXPECT_NEAR(sum, ring.area, 1e-9);

    // Where no diagonal passes (each meets the ring again), a convex corner with an empty triangle is found.
    AcGePoint3dArray spiky;
    for (const AcGePoint2d& p : std::vector<AcGePoint2d>{{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}})
        spiky.append(AcGePoint3d(p.x, p.y, 0));
    EXPECT_GE(plan::FindConvexEar(spiky), 0);
}

// Sums the cells of a rectangular grid of spacing s over (x0, y0)–(x1, y1), each cell clipped by `inside`
// to a rectangle (or dropped), with d from the function at the corners.
struct GridSum {
    double fill = 0, cut = 0, area = 0;
};

GridSum SumGrid(double x0, double y0, double x1, double y1, double s, const std::function<double(double, double)>& d,
                const std::function<bool(double, double)>& keep = nullptr)
{
    GridSum sum;
    RecordingSink sink;
    for (double x = x0; x < x1 - 1e-9; x += s)
        for (double y = y0; y < y1 - 1e-9; y += s) {
            if (keep && !keep(x + s / 2, y + s / 2)) continue;
            const double xe = std::min(x + s, x1), ye = std::min(y + s, y1);
            TFWG cell = Cell({{x, y}, {xe, y}, {xe, ye}, {x, ye}}, {d(x, y), d(xe, y), d(xe, ye), d(x, ye)});
            CellVolumes(cell, 1, 1, sum.fill, sum.cut, sink);
            sum.area += cell.area;
        }
    EXPECT_EQ(sink.errors, 0);
    return sum;
}

TEST(CellEngineAccuracy, PlanarDifferenceOfOneSignIsExact)
{
    auto d = [](double x, double y) { return 1 + 0.01 * x + 0.02 * y; };
    // Rectangle 100 × 60 with 20 × 20 cells, the last row clipped to 20 × 0 … ragged edge at 50: cells 20 × 10.
    GridSum rect = SumGrid(0, 0, 100, 50, 20, d);
    EXPECT_NEAR(rect.area, 5000, 1e-9);
    EXPECT_NEAR(rect.fill, 5000 * d(50, 25), 1e-9 * 5000 * d(50, 25));
    EXPECT_EQ(rect.cut, 0);
    // An L: the rectangle without its top-right 60 × 30 (cells dropped along the notch).
    auto inL = [](double x, double y) { return !(x > 40 && y > 20); };
    GridSum ell = SumGrid(0, 0, 100, 50, 20, d, inL);
    // Area of the L made of the kept cells: 5000 − 60 × 30 = 3200, centroid from its two rectangles.
    const double a1 = 40 * 50, a2 = 60 * 20;
    const double cx = (a1 * 20 + a2 * 70) / (a1 + a2), cy = (a1 * 25 + a2 * 10) / (a1 + a2);
    EXPECT_NEAR(ell.area, a1 + a2, 1e-9);
    EXPECT_NEAR(ell.fill, (a1 + a2) * d(cx, cy), 1e-9 * ell.fill);
}

TEST(CellEngineAccuracy, ZeroLineAlongAGridAxisIsExact)
{
    auto d = [](double x, double) { return 0.1 * (x - 47); };
    GridSum sum = SumGrid(0, 0, 100, 60, 20, d);
    EXPECT_NEAR(sum.fill, 8427, 1e-9 * 8427);
    EXPECT_NEAR(sum.cut, -6627, 1e-9 * 6627);
    RecordingSink sink;
    CellResult r;
    CalcQuadCell(Square({-0.7, 1.3, 1.3, -0.7}, 40, 0), r, sink);
    EXPECT_NEAR(r.fillVolume, 169, 1e-9);
    EXPECT_NEAR(r.cutVolume, -49, 1e-9);
}

TEST(CellEngineAccuracy, ObliqueAndCurvedZeroLinesConvergeAsCellsShrink)
{
    auto oblique = [](double x, double y) { return x + 0.5 * y - 55; };
    double lastError = 1e300;
    for (double s : {20.0, 10.0, 5.0, 2.5}) {
        GridSum sum = SumGrid(0, 0, 100, 60, s, oblique);
        EXPECT_NEAR(sum.fill + sum.cut, 60000, 1e-6);
        const double error = std::fabs(sum.fill - 110250);
        EXPECT_LE(error, lastError);
        lastError = error;
    }
    EXPECT_LT(lastError, 0.01 * 110250);

    const double pi = std::acos(-1.0);
    auto curved = [](double x, double y) { return 11 - (10 + ((x - 50) * (x - 50) + (y - 50) * (y - 50)) / 1000); };
    const double fill = 500 * pi, cut = -(20000.0 / 3 + 500 * pi);
    std::vector<double> errors;
    for (double s : {20.0, 10.0, 5.0, 2.5}) {
        GridSum sum = SumGrid(0, 0, 100, 100, s, curved);
        errors.push_back(std::fabs(sum.fill - fill) + std::fabs(sum.cut - cut));
    }
    for (size_t i = 1; i < errors.size(); ++i) {
        const double ratio = errors[i - 1] / errors[i];
        EXPECT_GT(ratio, 3) << i;
        EXPECT_LT(ratio, 5) << i;
    }
}

}  // namespace
