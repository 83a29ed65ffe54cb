// Grip and stretch points of the host entities: what each offers, in order, and what moving them does.
#include "db/AcDbBlockReference.h"
#include "db/AcDbCurves.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "db/AcDbTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using AcGe::kPi;
using Points = std::vector<AcGePoint3d>;

AcGePoint3d P(double x, double y, double z = 0) { return AcGePoint3d(x, y, z); }

// Builds the open polyline behind the polyline cases. The taper from 0.5 to 0.25 sits on the
// middle vertex, the one that a later test moves.
AcDbPolyline* bulgedPolyline()
{
    // (0,0) -> (2,0) along a half circle below (bulge 1), then up to (2,3).
    auto* pl = new AcDbPolyline();
    pl->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    pl->addVertexAt(1, AcGePoint2d(2, 0), 0.0, 0.5, 0.25);
    pl->addVertexAt(2, AcGePoint2d(2, 3));
    return pl;
}

// Sets the insertion point (1,1) and the alignment point (5,1) apart, so a test can tell which of
// them the justification offers as a grip.
AcDbText* justifiedText(AcDbTextHorzMode mode)
{
    auto* t = new AcDbText(P(1, 1), L"路");
    t->setHorizontalMode(mode);
    t->setAlignmentPoint(P(5, 1));
    return t;
}

using Make = std::function<AcDbEntity*()>;
// The samples are functions and not shared objects because a move changes the entity. Each call
// returns a new one that the caller has to free.
const Make kLine = [] { return new AcDbLine(P(0, 0), P(10, 0)); };
const Make kArc = [] { return new AcDbArc(P(0, 0), 2.0, 0.0, kPi / 2); };  // quarter from (2,0) to (0,2)
const Make kCircle = [] { return new AcDbCircle(P(1, 1), AcGeVector3d::kZAxis, 2.0); };
const Make kPolyline = [] { return bulgedPolyline(); };
const Make kText = [] { return new AcDbText(P(1, 1), L"路"); };
const Make kCentredText = [] { return justifiedText(AcDb::kTextCenter); };
const Make kAlignedText = [] { return justifiedText(AcDb::kTextAlign); };
const Make kMText = [] {
    auto* m = new AcDbMText();
    m->setLocation(P(3, 4));
    return m;
};
// The height of 1 checks that z is reported and that a flat move leaves it alone.
const Make kPoint = [] { return new AcDbPoint(P(7, 8, 1)); };
// The null block id is enough here, because the expected grip is the insertion point alone.
const Make kReference = [] { return new AcDbBlockReference(P(5, 5), AcDbObjectId::kNull); };

Points points(const AcArray<AcGePoint3d>& a) { return Points(a.begin(), a.end()); }

// Compares in order, within 1e-9. A different count stops the helper before the loop can run past
// the shorter list, but the calling test carries on.
void expectPoints(const Points& want, const Points& got)
{
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_LT(want[i].distanceTo(got[i]), 1e-9) << "point " << i;
}

// The grip modes and ids are required outputs that these tests do not look at. The status is
// checked with EXPECT because the function returns a value.
Points grips(const AcDbEntity* e)
{
    AcArray<AcGePoint3d> g;
    AcDbIntArray modes, ids;
    EXPECT_EQ(Acad::eOk, e->getGripPoints(g, modes, ids));
    return points(g);
}

Points stretchPoints(const AcDbEntity* e)
{
    AcArray<AcGePoint3d> s;
    EXPECT_EQ(Acad::eOk, e->getStretchPoints(s));
    return points(s);
}

AcDbIntArray list(std::initializer_list<int> v)
{
    AcDbIntArray a;
    for (int i : v) a.append(i);
    return a;
}

// Grips and stretch points are listed apart because they can differ: a line offers its midpoint as
// a grip but not for stretching.
struct PointsCase {
    const char* name;
    Make make;
    Points grips;
    Points stretch;
};

TEST(GripPoints, EachEntityOffersItsPointsInOrder)
{
    // The quarter arc has radius 2, so its midpoint at 45 degrees is (2 cos 45, 2 sin 45), which
    // is the square root of 2 in both coordinates.
    const double h = std::sqrt(2.0);
    // The order is part of what is checked, since moves refer to points by index. Circle quadrants
    // start on the positive x side and go anticlockwise: around (1,1) with radius 2 they are
    // (3,1), (1,3), (-1,1) and (1,-1).
    const PointsCase cases[] = {
        {"line: ends, then midpoint", kLine, {P(0, 0), P(10, 0), P(5, 0)}, {P(0, 0), P(10, 0)}},
        {"arc: centre, ends, midpoint", kArc, {P(0, 0), P(2, 0), P(0, 2), P(h, h)}, {P(2, 0), P(0, 2)}},
        {"circle: centre, quadrants", kCircle, {P(1, 1), P(3, 1), P(1, 3), P(-1, 1), P(1, -1)}, {P(1, 1)}},
        {"polyline: vertices", kPolyline, {P(0, 0), P(2, 0), P(2, 3)}, {P(0, 0), P(2, 0), P(2, 3)}},
        {"left text: position", kText, {P(1, 1)}, {P(1, 1)}},
        {"centred text: alignment point", kCentredText, {P(5, 1)}, {P(5, 1)}},
        {"aligned text: both points", kAlignedText, {P(1, 1), P(5, 1)}, {P(1, 1), P(5, 1)}},
        {"multiline text: location", kMText, {P(3, 4)}, {P(3, 4)}},
        {"point: position", kPoint, {P(7, 8, 1)}, {P(7, 8, 1)}},
        {"block reference: insertion point", kReference, {P(5, 5)}, {P(5, 5)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AcDbEntity> e(c.make());
        expectPoints(c.grips, grips(e.get()));
        expectPoints(c.stretch, stretchPoints(e.get()));
    }
}

struct MoveCase {
    const char* name;
    Make make;
    // An initializer_list does not own its numbers. They live as long as the table it was written
    // in, so a case must not be copied somewhere that outlives that table.
    std::initializer_list<int> indices;
    AcGeVector3d offset;
    Acad::ErrorStatus status;
    Points grips;  // afterwards
};

// Runs the same kind of table through either move method. The outcome is always read from the
// grips, even for stretch moves, because they also show derived points such as midpoints and
// quadrants.
void runMoves(const MoveCase* begin, const MoveCase* end, bool stretch)
{
    for (const MoveCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        std::unique_ptr<AcDbEntity> e(c->make());
        AcDbIntArray idx = list(c->indices);
        EXPECT_EQ(c->status, stretch ? e->moveStretchPointsAt(idx, c->offset) : e->moveGripPointsAt(idx, c->offset));
        // The grips are checked after failed moves too: a refused move must leave the entity as it
        // was.
        expectPoints(c->grips, grips(e.get()));
    }
}

TEST(GripPoints, MovingGripsReshapesOrCarriesTheEntity)
{
    // The usual offset has different x and y parts, so exchanged coordinates would show. Moving
    // one line end to (11,2) also moves the derived midpoint to (5.5,1).
    const AcGeVector3d d(1, 2, 0);
    const double h = std::sqrt(2.0);
    // Indices are checked before anything moves: the list {0, 3} on a line is refused and leaves
    // even the valid end in place. Degenerate results are refused as well. The arc midpoint moved
    // to (1,1) falls on the chord, and three points in a line define no circle; a quadrant moved
    // onto the centre would give radius 0. Offsets are taken in the entity's plane, so the
    // circle's z of 5 is ignored and its radius becomes 3. A repeated index counts once: (2,3)
    // goes to (3,5), not (4,7).
    const MoveCase cases[] = {
        {"line end", kLine, {1}, d, Acad::eOk, {P(0, 0), P(11, 2), P(5.5, 1)}},
        {"line start", kLine, {0}, d, Acad::eOk, {P(1, 2), P(10, 0), P(5.5, 1)}},
        {"line midpoint carries it", kLine, {2}, d, Acad::eOk, {P(1, 2), P(11, 2), P(6, 2)}},
        {"line both ends carry it", kLine, {0, 1}, d, Acad::eOk, {P(1, 2), P(11, 2), P(6, 2)}},
        {"line empty list", kLine, {}, d, Acad::eOk, {P(0, 0), P(10, 0), P(5, 0)}},
        {"line index out of range", kLine, {0, 3}, d, Acad::eInvalidIndex, {P(0, 0), P(10, 0), P(5, 0)}},
        {"line negative index", kLine, {-1}, d, Acad::eInvalidIndex, {P(0, 0), P(10, 0), P(5, 0)}},
        {"arc centre carries it", kArc, {0}, d, Acad::eOk, {P(1, 2), P(3, 2), P(1, 4), P(1 + h, 2 + h)}},
        // The start dragged from (2,0) to (0,-2): the half circle through the old midpoint and (0,2).
        {"arc end redraws through the other two",
         kArc,
         {1},
         AcGeVector3d(-2, -2, 0),
         Acad::eOk,
         {P(0, 0), P(0, -2), P(0, 2), P(2, 0)}},
        // The midpoint dragged to the origin: the three points now turn clockwise, so the ends swap.
        {"arc midpoint across the centre",
         kArc,
         {3},
         AcGeVector3d(-h, -h, 0),
         Acad::eOk,
         {P(1, 1), P(0, 2), P(2, 0), P(0, 0)}},
        {"arc midpoint onto the chord",
         kArc,
         {3},
         AcGeVector3d(1 - h, 1 - h, 0),
         Acad::eInvalidInput,
         {P(0, 0), P(2, 0), P(0, 2), P(h, h)}},
        {"arc index out of range", kArc, {4}, d, Acad::eInvalidIndex, {P(0, 0), P(2, 0), P(0, 2), P(h, h)}},
        {"circle centre carries it", kCircle, {0}, d, Acad::eOk, {P(2, 3), P(4, 3), P(2, 5), P(0, 3), P(2, 1)}},
        {"circle quadrant sets the radius",
         kCircle,
         {1},
         AcGeVector3d(1, 0, 5),
         Acad::eOk,
         {P(1, 1), P(4, 1), P(1, 4), P(-2, 1), P(1, -2)}},
        {"circle quadrant onto the centre",
         kCircle,
         {2},
         AcGeVector3d(0, -2, 0),
         Acad::eInvalidInput,
         {P(1, 1), P(3, 1), P(1, 3), P(-1, 1), P(1, -1)}},
        {"polyline vertex", kPolyline, {1}, d, Acad::eOk, {P(0, 0), P(3, 2), P(2, 3)}},
        {"polyline two vertices", kPolyline, {0, 2}, d, Acad::eOk, {P(1, 2), P(2, 0), P(3, 5)}},
        {"polyline vertex named twice moves once", kPolyline, {2, 2}, d, Acad::eOk, {P(0, 0), P(2, 0), P(3, 5)}},
        {"polyline offset across its plane",
         kPolyline,
         {2},
         AcGeVector3d(1, 0, 7),
         Acad::eOk,
         {P(0, 0), P(2, 0), P(3, 3)}},
        {"polyline index out of range", kPolyline, {3}, d, Acad::eInvalidIndex, {P(0, 0), P(2, 0), P(2, 3)}},
        {"text carried", kText, {0}, d, Acad::eOk, {P(2, 3)}},
        {"centred text carried", kCentredText, {0}, d, Acad::eOk, {P(6, 3)}},
        {"aligned text second point alone", kAlignedText, {1}, d, Acad::eOk, {P(1, 1), P(6, 3)}},
        {"aligned text first point alone", kAlignedText, {0}, d, Acad::eOk, {P(2, 3), P(5, 1)}},
        {"text index out of range", kText, {1}, d, Acad::eInvalidIndex, {P(1, 1)}},
        {"multiline text carried", kMText, {0}, d, Acad::eOk, {P(4, 6)}},
        {"point carried", kPoint, {0}, d, Acad::eOk, {P(8, 10, 1)}},
        {"point empty list", kPoint, {}, d, Acad::eOk, {P(7, 8, 1)}},
        {"block reference carried", kReference, {0}, d, Acad::eOk, {P(6, 7)}},
        {"block reference index out of range", kReference, {2}, d, Acad::eInvalidIndex, {P(5, 5)}},
    };
    runMoves(std::begin(cases), std::end(cases), false);
}

TEST(GripPoints, StretchMovesOnlyTheStretchPoints)
{
    const AcGeVector3d d(1, 2, 0);
    const double h = std::sqrt(2.0);
    // Stretch indices have their own numbering. Index 0 of an arc is its start here but its centre
    // among the grips, and index 2 of a line is its midpoint as a grip but out of range here.
    // Moving both arc ends by the same offset carries the whole arc and keeps its radius.
    const MoveCase cases[] = {
        {"line end", kLine, {1}, d, Acad::eOk, {P(0, 0), P(11, 2), P(5.5, 1)}},
        {"line both ends", kLine, {0, 1}, d, Acad::eOk, {P(1, 2), P(11, 2), P(6, 2)}},
        {"line has no third stretch point", kLine, {2}, d, Acad::eInvalidIndex, {P(0, 0), P(10, 0), P(5, 0)}},
        {"circle centre", kCircle, {0}, d, Acad::eOk, {P(2, 3), P(4, 3), P(2, 5), P(0, 3), P(2, 1)}},
        {"circle has one stretch point",
         kCircle,
         {1},
         d,
         Acad::eInvalidIndex,
         {P(1, 1), P(3, 1), P(1, 3), P(-1, 1), P(1, -1)}},
        {"arc both ends carry it", kArc, {0, 1}, d, Acad::eOk, {P(1, 2), P(3, 2), P(1, 4), P(1 + h, 2 + h)}},
        {"arc start", kArc, {0}, AcGeVector3d(-2, -2, 0), Acad::eOk, {P(0, 0), P(0, -2), P(0, 2), P(2, 0)}},
        {"arc has two stretch points", kArc, {2}, d, Acad::eInvalidIndex, {P(0, 0), P(2, 0), P(0, 2), P(h, h)}},
        {"polyline vertex", kPolyline, {1}, d, Acad::eOk, {P(0, 0), P(3, 2), P(2, 3)}},
        {"text", kText, {0}, d, Acad::eOk, {P(2, 3)}},
    };
    runMoves(std::begin(cases), std::end(cases), true);
}

TEST(GripPoints, AMovedPolylineVertexKeepsItsBulgeAndWidths)
{
    std::unique_ptr<AcDbPolyline> pl(bulgedPolyline());
    // The vertex at (2,0) goes to (4,0), which changes the segments on both sides of it.
    ASSERT_EQ(Acad::eOk, pl->moveGripPointsAt(list({1}), AcGeVector3d(2, 0, 0)));
    double bulge = 0, sw = 0, ew = 0;
    // Bulge is a ratio to the chord and not a radius. With the chord grown from 2 to 4 and the
    // bulge unchanged, the arc scales with its ends.
    pl->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(1.0, bulge);  // still a half circle, now of radius 2
    pl->getWidthsAt(1, sw, ew);
    EXPECT_DOUBLE_EQ(0.5, sw);
    EXPECT_DOUBLE_EQ(0.25, ew);
    double length = 0, end = 0;
    pl->getEndParam(end);
    pl->getDistAtParam(end, length);
    // Half a circle of radius 2 is 2 pi long, and the straight part spans 2 by 3, giving the
    // square root of 13.
    EXPECT_NEAR(2 * kPi + std::sqrt(13.0), length, 1e-9);  // the half circle, then (4,0) to (2,3)
}

TEST(GripPoints, ADraggedArcEndKeepsTheArcThroughTheOtherEndAndTheMidpoint)
{
    // The factory returns the base class, and the cast down is valid because this one creates an
    // arc.
    std::unique_ptr<AcDbArc> arc(static_cast<AcDbArc*>(kArc()));
    // The end at (0,2) dragged to (-2,0): three points of the circle of radius 2 about the origin.
    ASSERT_EQ(Acad::eOk, arc->moveGripPointsAt(list({2}), AcGeVector3d(-2, -2, 0)));
    // The start (2,0), the old midpoint and the new end are all 2 away from the origin, so centre
    // and radius stay and only the end angle grows, from a quarter to a half turn.
    EXPECT_LT(arc->center().distanceTo(P(0, 0)), 1e-9);
    EXPECT_NEAR(2.0, arc->radius(), 1e-9);
    EXPECT_NEAR(0.0, arc->startAngle(), 1e-9);
    EXPECT_NEAR(kPi, arc->endAngle(), 1e-9);
}

}  // namespace
