// OFFSET: the side comes from where the point lies against the curve, nothing is made where that side has
// no offset, and a polyline's copy keeps its widths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EdFixture.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/commands/HostCommand.h"
#include "ed/internal/Selection.h"

namespace {

using OffsetCommand = EdTest;

// What an offset made: a circle or arc by its radius, a polyline by its area (as if closed).
double SizeOf(const AcDbObjectId& id)
{
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    if (const AcDbCircle* c = AcDbCircle::cast(ent.object())) return c->radius();
    if (const AcDbArc* a = AcDbArc::cast(ent.object())) return a->radius();
    // Stays -1 for an entity of another kind, or one that can't be opened, which matches no
    // expected size.
    double area = -1;
    if (const AcDbPolyline* p = AcDbPolyline::cast(ent.object())) p->getArea(area);
    return area;
}

// Start and end width of each segment.
std::vector<double> Widths(const AcDbObjectId& id)
{
    // The closing segment of a closed polyline is not covered, since the loop stops one vertex
    // short of the end. A polyline that can't be opened gives an empty list.
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    std::vector<double> widths;
    for (unsigned int i = 0; pl.openStatus() == Acad::eOk && i + 1 < pl->numVerts(); ++i) {
        double s = 0, e = 0;
        pl->getWidthsAt(i, s, e);
        widths.insert(widths.end(), {s, e});
    }
    return widths;
}

struct SideCase {
    const char* name;
    std::vector<std::wstring> curve;   // draws the source
    std::vector<std::wstring> offset;  // distance, pick on the source, side point
    std::vector<double> made;          // sizes of what the offset adds
};

}  // namespace

TEST_F(OffsetCommand, TheSideIsWhereThePointLiesAndAMissingSideMakesNothing)
{
    // A circle of radius 2 offset by 3 gives 5 outside and nothing inside, as 2 - 3 is negative.
    // In the closed outline the strip is only 2 high and vanishes; the arm, 10 by 20, shrinks by 3
    // on each side to 4 by 14. The open U has arms 2 apart, too narrow for 3 inside; below, it
    // spans x from -3 to 5 and y from -3 to 10, so 8 by 13.
    const std::vector<SideCase> cases = {
        {"circle, point inside, distance beyond the radius", {L"CIRCLE", L"0,0", L"2"}, {L"3", L"2,0", L"0.5,0"}, {}},
        {"circle, point outside", {L"CIRCLE", L"0,0", L"2"}, {L"3", L"2,0", L"9,0"}, {5}},
        {"circle, point inside", {L"CIRCLE", L"0,0", L"5"}, {L"1", L"5,0", L"1,0"}, {4}},
        {"arc, point on the centre side", {L"ARC", L"2,0", L"0,2", L"-2,0"}, {L"3", L"0,2", L"0,1"}, {}},
        {"arc, point outside", {L"ARC", L"2,0", L"0,2", L"-2,0"}, {L"3", L"0,2", L"0,9"}, {5}},
        {"closed polyline, point inside the thin part",
         {L"PLINE", L"0,0", L"100,0", L"100,20", L"90,20", L"90,2", L"0,2", L"C"},
         {L"3", L"50,0", L"10,1"},
         {4 * 14}},
        {"closed polyline, point outside",
         {L"RECTANG", L"0,0", L"10,10"},
         {L"1", L"5,0", L"5,-5"},
         {12 * 12}},  // mitred corners
        {"open polyline, point between narrow arms",
         {L"PLINE", L"0,10", L"0,0", L"2,0", L"2,10", L""},
         {L"3", L"1,0", L"1,0.5"},
         {}},
        {"open polyline, point below",
         {L"PLINE", L"0,10", L"0,0", L"2,0", L"2,10", L""},
         {L"3", L"1,0", L"1,-1"},
         {8 * 13}},
    };
    for (const SideCase& c : cases) {
        std::vector<std::wstring> script = c.curve;
        script.push_back(L"OFFSET");
        script.insert(script.end(), c.offset.begin(), c.offset.end());
        script.push_back(L"");
        // Counted before the script runs, plus one for the source curve that the script draws
        // first. Everything from this index on was made by OFFSET.
        const size_t before = hosted::allEntities().size() + 1;
        ASSERT_TRUE(run(script)) << c.name;
        const std::vector<AcDbObjectId> all = hosted::allEntities();
        std::vector<double> made;
        for (size_t i = before; i < all.size(); ++i) made.push_back(SizeOf(all[i]));
        EXPECT_EQ(c.made.size(), made.size()) << c.name;
        // A wrong count does not stop the test, so the loop is bounded by both lists and compares
        // only the sizes they share.
        for (size_t i = 0; i < made.size() && i < c.made.size(); ++i) EXPECT_NEAR(c.made[i], made[i], 1e-9) << c.name;
        // Later cases draw over the same coordinates, so a leftover curve could be picked instead
        // of the new source.
        ASSERT_TRUE(run({L"ERASE", L"ALL", L""}));
    }
}

TEST_F(OffsetCommand, ALineGoesToTheSideOfThePoint)
{
    // The distance is given once and then serves two rounds of source pick and side point. Entity
    // 0 is the source, so the copies follow at 1 and 2 in the order made, at y = 2 and then y =
    // -2.
    ASSERT_TRUE(run({L"LINE", L"0,0", L"10,0", L"", L"OFFSET", L"2", L"5,0", L"5,1", L"5,0", L"5,-1", L""}));
    const std::vector<AcDbObjectId> all = hosted::allEntities();
    ASSERT_EQ(3u, all.size());
    std::vector<double> ys;
    for (size_t i = 1; i < all.size(); ++i) {
        AcDbObjectPointer<AcDbLine> line(all[i], AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, line.openStatus());
        ys.push_back(line->startPoint().y);
    }
    EXPECT_EQ((std::vector<double>{2, -2}), ys);
}

TEST_F(OffsetCommand, APolylineCopyKeepsItsWidths)
{
    // Segments that taper from 1 to 2 and stay at 3; a polyline of constant width 0.5.
    ASSERT_TRUE(run({L"PLINE", L"100,0", L"W", L"1", L"2", L"110,0", L"W", L"3", L"3", L"110,10", L""}));
    ASSERT_TRUE(run({L"OFFSET", L"1", L"105,0", L"105,1", L""}));
    ASSERT_TRUE(run({L"PLINE", L"0,0", L"10,0", L"10,10", L""}));
    {
        // The inner scope closes the polyline before OFFSET runs, which has to open it itself.
        AcDbObjectPointer<AcDbPolyline> pl(hosted::allEntities().back(), AcDb::kForWrite);
        ASSERT_EQ(Acad::eOk, pl->setConstantWidth(0.5));
    }
    ASSERT_TRUE(run({L"OFFSET", L"1", L"5,0", L"5,1", L""}));
    // Sources and copies alternate: 0 and 2 are the drawn polylines, 1 and 3 their offsets. The
    // first has two segments, so Widths gives four numbers: 1 to 2 for the taper, then 3 and 3.
    const std::vector<AcDbObjectId> all = hosted::allEntities();
    ASSERT_EQ(4u, all.size());
    EXPECT_EQ((std::vector<double>{1, 2, 3, 3}), Widths(all[1]));
    AcDbObjectPointer<AcDbPolyline> copy(all[3], AcDb::kForRead);
    double width = -1;
    EXPECT_EQ(Acad::eOk, copy->getConstantWidth(width));
    EXPECT_EQ(0.5, width);
}

TEST_F(OffsetCommand, AClockwise3dPolylineShrinksTowardsAPointInside)
{
    // The corners run up, right and down, hence clockwise, at height 5. An inward offset by 1
    // takes 2 off each side of the 10 by 10 square, leaving 8 by 8 with an area of 64; growing it
    // instead would give 144.
    AcGePoint3dArray corners;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 5), AcGePoint3d(0, 10, 5), AcGePoint3d(10, 10, 5), AcGePoint3d(10, 0, 5)})
        corners.append(p);
    hosted::addToCurrentSpace(new AcDb3dPolyline(AcDb::k3dSimplePoly, corners, true));
    ASSERT_TRUE(run({L"OFFSET", L"1", L"0,5", L"2,5", L""}));
    const std::vector<AcDbObjectId> all = hosted::allEntities();
    ASSERT_EQ(2u, all.size());
    AcDbObjectPointer<AcDb3dPolyline> made(all[1], AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, made.openStatus());
    double area = 0;
    made->getArea(area);
    EXPECT_NEAR(64, area, 1e-9);
}
