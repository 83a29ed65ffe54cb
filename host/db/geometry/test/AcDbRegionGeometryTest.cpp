/*
 * Checks regions built from closed curves: creation, the boolean operations, areas, loops and
 * explosion into edge curves. Curves go through createFromCurves into regions, booleanOper changes
 * the first region in place and empties the second, and the results are measured against closed
 * formulas. The region calls pass entities in void-pointer arrays, so small owners delete what the
 * tests leave in them.
 */
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using AcGe::kPi;

// Owns the entities of a void-pointer array.
struct Owned {
    AcDbVoidPtrArray items;
    ~Owned()
    {
        for (void* p : items) delete static_cast<AcDbEntity*>(p);
    }
    // Gives null when the entry is not a region; the array keeps the ownership.
    AcDbRegion* region(int i) const { return AcDbRegion::cast(static_cast<AcDbEntity*>(items[i])); }
};

// Takes over the curve and deletes it on return; the region handed back belongs to the caller.
std::unique_ptr<AcDbRegion> regionOf(AcDbEntity* curve)
{
    std::unique_ptr<AcDbEntity> owned(curve);
    Owned out;
    AcDbVoidPtrArray in;
    in.append(curve);
    EXPECT_EQ(AcDbRegion::createFromCurves(in, out.items), Acad::eOk);
    EXPECT_EQ(out.items.length(), 1);
    std::unique_ptr<AcDbRegion> r(out.region(0));
    // The region now belongs to r. Without emptying the array, Owned would delete it a second time
    // on return.
    out.items.removeAll();
    return r;
}

AcDbEntity* disc(double x, double r) { return new AcDbCircle(AcGePoint3d(x, 0, 0), AcGeVector3d::kZAxis, r); }

// One boolean operation on two discs with centres (x0, 0) and (x1, 0) and radii r0 and r1, with
// the area and number of loops expected.
struct BoolCase {
    const char* name;
    AcDb::BoolOperType op;
    double x0, r0, x1, r1;
    double area;
    int loops;
};

TEST(AcDbRegionGeometry, BooleansOfDiscsAreExact)
{
    // Two unit circles with centres 1 apart overlap in two circular segments of 120 degrees, each
    // kPi / 3 - sqrt(3) / 4, together about 1.228.
    const double lens = 2 * kPi / 3 - std::sqrt(3.0) / 2;
    // Union and difference follow from the lens: 2 * kPi less the lens counted twice, and kPi less
    // the lens. The annulus is 9 * kPi - kPi with an outer and an inner loop. Discs that do not
    // overlap still intersect with success, giving an empty region.
    const BoolCase cases[] = {
        {"lens", AcDb::kBoolIntersect, 0, 1, 1, 1, lens, 1},
        {"union", AcDb::kBoolUnite, 0, 1, 1, 1, 2 * kPi - lens, 1},
        {"difference", AcDb::kBoolSubtract, 0, 1, 1, 1, kPi - lens, 1},
        {"annulus", AcDb::kBoolSubtract, 0, 3, 0, 1, 8 * kPi, 2},
        {"apart, intersected", AcDb::kBoolIntersect, 0, 1, 5, 1, 0.0, 0},
    };
    for (const BoolCase& c : cases) {
        // Both regions are made afresh for each case, because the operation rewrites one and
        // consumes the other.
        std::unique_ptr<AcDbRegion> a = regionOf(disc(c.x0, c.r0)), b = regionOf(disc(c.x1, c.r1));
        ASSERT_EQ(a->booleanOper(c.op, b.get()), Acad::eOk) << c.name;
        // Starts at a value no area can have, so a zero left unwritten could not pass for the
        // empty region's result.
        double area = -1;
        ASSERT_EQ(a->getArea(area), Acad::eOk);
        // The tolerance grows with the area but does not fall below 1e-9, which the case with area
        // 0 needs.
        EXPECT_NEAR(area, c.area, 1e-9 * std::max(1.0, c.area)) << c.name;
        EXPECT_EQ(static_cast<int>(a->loops().size()), c.loops) << c.name;
        EXPECT_TRUE(b->isNull()) << c.name << ": the argument is consumed";
    }
}

TEST(AcDbRegionGeometry, RegionsFromClosedCurvesAndFromChains)
{
    // Four lines in any order and direction close a square; a bulged polyline keeps its arcs.
    Owned curves;
    curves.items.append(new AcDbLine(AcGePoint3d(0, 0, 2), AcGePoint3d(4, 0, 2)));
    curves.items.append(new AcDbLine(AcGePoint3d(4, 4, 2), AcGePoint3d(0, 4, 2)));
    // This side is drawn from the top down, against the direction of its neighbours, and the lines
    // are not in order around the square.
    curves.items.append(new AcDbLine(AcGePoint3d(4, 4, 2), AcGePoint3d(4, 0, 2)));
    curves.items.append(new AcDbLine(AcGePoint3d(0, 4, 2), AcGePoint3d(0, 0, 2)));
    // A 10 by 4 rectangle with a half disc of radius 2 at either end: 40 + 4 * kPi.
    AcDbPolyline* stadium = new AcDbPolyline();
    stadium->addVertexAt(0, AcGePoint2d(10, 0), 0);
    stadium->addVertexAt(1, AcGePoint2d(20, 0), 1);
    stadium->addVertexAt(2, AcGePoint2d(20, 4), 0);
    stadium->addVertexAt(3, AcGePoint2d(10, 4), 1);
    stadium->setClosed(true);
    curves.items.append(stadium);
    curves.items.append(new AcDbLine(AcGePoint3d(30, 0, 0), AcGePoint3d(31, 0, 0)));  // closes nothing
    Owned regions;
    ASSERT_EQ(AcDbRegion::createFromCurves(curves.items, regions.items), Acad::eOk);
    // The stray line neither becomes a region nor makes the call fail as long as other curves
    // close.
    ASSERT_EQ(regions.items.length(), 2);
    double a0 = 0, a1 = 0;
    regions.region(0)->getArea(a0);
    regions.region(1)->getArea(a1);
    // The sum is compared, so the check does not depend on which region comes first.
    EXPECT_NEAR(a0 + a1, 16 + 40 + 4 * kPi, 1e-9);

    Owned none, out;
    none.items.append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    // Here nothing closes at all, and that is an error with no output.
    EXPECT_EQ(AcDbRegion::createFromCurves(none.items, out.items), Acad::eInvalidInput);
    EXPECT_EQ(out.items.length(), 0);
}

TEST(AcDbRegionGeometry, UnitedParcelsExplodeToOneOutline)
{
    auto rect = [](double x0, double x1) {
        AcDbPolyline* p = new AcDbPolyline();
        p->addVertexAt(0, AcGePoint2d(x0, 0), 0);
        p->addVertexAt(1, AcGePoint2d(x1, 0), 0);
        p->addVertexAt(2, AcGePoint2d(x1, 10), 0);
        p->addVertexAt(3, AcGePoint2d(x0, 10), 0);
        p->setClosed(true);
        return p;
    };
    // The parcels touch along x = 10 from y = 0 to y = 10 without overlapping.
    std::unique_ptr<AcDbRegion> a = regionOf(rect(0, 10)), b = regionOf(rect(10, 25));
    ASSERT_EQ(a->booleanOper(AcDb::kBoolUnite, b.get()), Acad::eOk);
    ASSERT_EQ(a->loops().size(), 1u);
    // The ends of the shared side, (10, 0) and (10, 10), lie on straight runs of the outline and
    // are dropped too, leaving the corners of a 25 by 10 rectangle.
    EXPECT_EQ(a->loops()[0].vertices.length(), 4);  // the shared side is gone
    double area = 0;
    a->getArea(area);
    EXPECT_NEAR(area, 250.0, 1e-9);
    Owned pieces;
    ASSERT_EQ(a->explode(pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.items.length(), 4);
    double perimeter = 0;
    for (void* p : pieces.items) {
        const AcDbLine* side = AcDbLine::cast(static_cast<AcDbEntity*>(p));
        ASSERT_NE(side, nullptr);
        perimeter += side->startPoint().distanceTo(side->endPoint());
    }
    // Twice 25 + 10.
    EXPECT_NEAR(perimeter, 70.0, 1e-9);
}

// A region explodes into its edge curves with their exact lengths.
TEST(AcDbRegionGeometry, RegionsExplodeIntoLinesArcsAndCircles)
{
    // The counts tell which kinds of edge curve are expected, and length is their total.
    struct Case {
        const char* name;
        AcDb::BoolOperType op;
        double x0, r0, x1, r1;
        int lines, arcs, circles;
        double length;
    };
    // The lens has two arcs of radius 1 over 2 * kPi / 3 each, the annulus circles of 6 * kPi and
    // 2 * kPi. For the bite, the disc keeps about 5.272 radians at radius 2 and the bite adds
    // about 2.636 at radius 1, in total about 13.18.
    const Case cases[] = {
        {"lens: two arcs of 120 degrees", AcDb::kBoolIntersect, 0, 1, 1, 1, 0, 2, 0, 4 * kPi / 3},
        {"annulus: two circles", AcDb::kBoolSubtract, 0, 3, 0, 1, 0, 0, 2, 8 * kPi},
        // The circles meet at (7/4, +-sqrt(15)/4): half angles atan2(sqrt 15, 7) about the disc's centre
        // and atan2(sqrt 15, -1) about the bite's.
        {"disc with a bite: two arcs", AcDb::kBoolSubtract, 0, 2, 2, 1, 0, 2, 0,
         2 * (2 * kPi - 2 * std::atan2(std::sqrt(15.0), 7)) + (2 * kPi - 2 * std::atan2(std::sqrt(15.0), -1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbRegion> a = regionOf(disc(c.x0, c.r0)), b = regionOf(disc(c.x1, c.r1));
        ASSERT_EQ(a->booleanOper(c.op, b.get()), Acad::eOk);
        Owned pieces;
        ASSERT_EQ(a->explode(pieces.items), Acad::eOk);
        int lines = 0, arcs = 0, circles = 0;
        double length = 0;
        for (void* p : pieces.items) {
            const AcDbCurve* cv = AcDbCurve::cast(static_cast<AcDbEntity*>(p));
            ASSERT_NE(cv, nullptr);
            // The cast gives null for another class, so each comparison adds 1 or 0 to its
            // counter.
            lines += AcDbLine::cast(cv) != nullptr;
            arcs += AcDbArc::cast(cv) != nullptr;
            circles += AcDbCircle::cast(cv) != nullptr;
            double end = 0, d = 0;
            cv->getEndParam(end);
            // The distance at the end parameter is the length of the whole curve, whatever its
            // class.
            cv->getDistAtParam(end, d);
            length += d;
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(arcs, c.arcs);
        EXPECT_EQ(circles, c.circles);
        EXPECT_NEAR(length, c.length, 1e-9);
    }
}

}  // namespace
