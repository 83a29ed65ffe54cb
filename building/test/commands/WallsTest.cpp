/*
 * Tests the wall commands, which set elements at stations along a polyline, and the gate command,
 * which cuts such a wall in two. A wall line carries a CWqData record with the ids of its elements
 * and the chosen side, and shares a group with them. Drawing again and cutting both go by that
 * record, so the tests read it through Record before and after a step. Read copies a polyline,
 * erased or not, into a plain Pline, which lets a test check that old elements are gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/curve/PointGeometry.h"
#include "base/record/XDictRecords.h"
#include "base/settings/DistOptbook.h"
#include "building/site/Walls.h"
#include "building/test/BuildingSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbGroup.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "sys/Utf8.h"

namespace {

class Walls : public BuildingSession {
protected:
    // A wall of the type on the picked line with the side point.
    void Wall(const wchar_t* command, AcDbObjectId line, const wchar_t* sidePoint)
    {
        // The dialog comes back after a wall is drawn, so the script ends by cancelling it.
        ASSERT_TRUE(RunAndSay({command, L"<dialog click 2053>", Pick(line), sidePoint, L"<dialog cancel>"}));
    }
    static CWqData Record(AcDbObjectId line)
    {
        CWqData record;
        // Not an ASSERT, because those return without a value and do not compile in a function
        // that returns one.
        EXPECT_TRUE(record.GetFrom(line));
        return record;
    }
};

// A copy of the values, so that no polyline stays open while further commands run.
struct Pline {
    AcGePoint3dArray points;
    double width = 0, thickness = 0;
    int color = 0;
    bool closed = false, erased = false;
};

Pline Read(AcDbObjectId id)
{
    Pline p;
    // The last argument lets erased objects open too; without it the checks for erased elements
    // could not see them.
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead, true);
    // The default has erased at false and no points, so an id that fails to open does not pass for
    // an erased element.
    if (pl.openStatus() != Acad::eOk) return p;
    for (unsigned int i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d v;
        pl->getPointAt(i, v);
        p.points.append(v);
    }
    pl->getConstantWidth(p.width);
    p.thickness = pl->thickness();
    p.color = pl->colorIndex();
    p.closed = pl->isClosed();
    p.erased = pl->isErased();
    return p;
}

void ExpectPoint(double x, double y, const AcGePoint3d& p)
{
    EXPECT_NEAR(x, p.x, 1e-9);
    EXPECT_NEAR(y, p.y, 1e-9);
}

TEST_F(Walls, PlainWallTicksOnTheLeftRecordAndGroup)
{
    // A length of 35 with stations 10 apart gives elements at 10, 20 and 30.
    const AcDbObjectId wall = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZWQ", wall, L"5,1");
    const Pline w = Read(wall);
    EXPECT_DOUBLE_EQ(0.4, w.width);
    EXPECT_DOUBLE_EQ(3, w.thickness);
    EXPECT_EQ(4, w.color);
    const CWqData record = Record(wall);
    EXPECT_EQ(0, record.int1);
    // int2 holds the side: 1 is left of the line's direction, 0 is right. The line runs towards
    // +x, so (5,1) is on its left.
    EXPECT_EQ(1, record.int2);
    ASSERT_EQ(3, record.ids.length());
    for (int i = 0; i < 3; ++i) {
        const Pline tick = Read(record.ids[i]);
        ASSERT_EQ(2, tick.points.length());
        ExpectPoint(10.0 * (i + 1), 0, tick.points[0]);
        // The tick starts on the wall line and reaches 0.6 towards the chosen side.
        ExpectPoint(10.0 * (i + 1), 0.6, tick.points[1]);
        EXPECT_DOUBLE_EQ(1.2, tick.width);
        EXPECT_DOUBLE_EQ(3, tick.thickness);
        EXPECT_EQ(4, tick.color);
    }
    const AcDbObjectIdArray group = GroupMembers(wall);
    // Three ticks and the wall line, which comes last.
    ASSERT_EQ(4, group.length());
    EXPECT_EQ(wall, group.last());

    // Drawn again on the wall line: one set of elements, the old ones erased.
    Wall(L"HZWQ", wall, L"5,-1");
    // record was read before the second run, so it still names the first set of ticks.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Read(record.ids[i]).erased) << i;
    const CWqData again = Record(wall);
    ASSERT_EQ(3, again.ids.length());
    EXPECT_EQ(0, again.int2);
    ExpectPoint(10, -0.6, Read(again.ids[0]).points[1]);
}

TEST_F(Walls, TheOtherTypesAndAShortLine)
{
    const AcDbObjectId piers = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZTTWQ", piers, L"5,1");
    CWqData record = Record(piers);
    ASSERT_EQ(3, record.ids.length());
    Pline pier = Read(record.ids[0]);
    EXPECT_TRUE(pier.closed);
    EXPECT_EQ(4, pier.color);
    ASSERT_EQ(4, pier.points.length());
    // A pier is a square of side 3 centred on its station: at 10 it spans x 8.5 to 11.5 and y -1.5
    // to 1.5. Points 0 and 2 are opposite corners.
    ExpectPoint(8.5, 1.5, pier.points[0]);
    ExpectPoint(11.5, -1.5, pier.points[2]);
    EXPECT_EQ(4, Read(piers).color);

    // A pier on a rising line turns with it.
    const AcDbObjectId rising = AddPolylineOf(AcGePoint2dArray{{0, 0}, {0, 35}}, AcGeDoubleArray(), false);
    Wall(L"HZTTWQ", rising, L"-1,5");
    pier = Read(Record(rising).ids[0]);
    // The first corner lies 1.5 back along the line and 1.5 to its left. Going up, left is -x,
    // which gives x = -1.5 and y = 10 - 1.5 = 8.5.
    ExpectPoint(-1.5, 8.5, pier.points[0]);

    const AcDbObjectId bars = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZDTQ", bars, L"5,1");
    record = Record(bars);
    ASSERT_EQ(3, record.ids.length());
    Pline bar = Read(record.ids[1]);
    EXPECT_EQ(5, bar.color);
    // The bar of the station at 20 runs along the wall, 3 long, and lies 1.5 to the left of it.
    ExpectPoint(18.5, 1.5, bar.points[0]);
    ExpectPoint(21.5, 1.5, bar.points[1]);
    EXPECT_EQ(5, Read(bars).color);

    const AcDbObjectId mixed = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"K37_DTQ", mixed, L"5,-1");
    record = Record(mixed);
    ASSERT_EQ(3, record.ids.length());
    // This type changes from station to station. At 10 there is a bar beside the wall, here on the
    // right; at 20 a polyline 3 long and 3 wide stands out from the line.
    ExpectPoint(8.5, -1.5, Read(record.ids[0]).points[0]);
    const Pline large = Read(record.ids[1]);
    ExpectPoint(20, 0, large.points[0]);
    ExpectPoint(20, -3, large.points[1]);
    EXPECT_DOUBLE_EQ(3, large.width);
    EXPECT_EQ(5, Read(record.ids[2]).color);

    // A line of 10: no station before its end.
    const AcDbObjectId shortLine = AddPolylineOf(AcGePoint2dArray{{0, 50}, {10, 50}}, AcGeDoubleArray(), false);
    Wall(L"HZWQ", shortLine, L"5,51");
    // The record exists even though it names no elements, so the line still counts as a wall and
    // has a group of its own.
    EXPECT_EQ(0, Record(shortLine).ids.length());
    const AcDbObjectIdArray group = GroupMembers(shortLine);
    ASSERT_EQ(1, group.length());
    EXPECT_EQ(shortLine, group[0]);
}

TEST_F(Walls, ClosedLinesTakeTheSidePointAsInsideOrOutside)
{
    const struct {
        bool counterClockwise;
        const wchar_t* point;
        double tickEnd;  // y of the first tick's end, on the bottom edge
    } cases[] = {
        {true, L"20,20", 0.6},   {false, L"20,20", 0.6}, {true, L"20,-5", -0.6},
        {false, L"20,-5", -0.6}, {true, L"20,0", -0.6},
    };
    for (const auto& c : cases) {
        // The side is given as inside or outside, so the same point must give the same result for
        // both windings, although left and right change places.
        const AcGePoint2dArray ccw{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        const AcGePoint2dArray cw{{0, 40}, {40, 40}, {40, 0}, {0, 0}};
        const AcDbObjectId square = AddPolylineOf(c.counterClockwise ? ccw : cw, AcGeDoubleArray(), true);
        Wall(L"HZWQ", square, c.point);
        const CWqData record = Record(square);
        // Both windings have a station at (10, 0) on the bottom edge.
        bool found = false;
        for (int i = 0; i < record.ids.length(); ++i) {
            const Pline tick = Read(record.ids[i]);
            // Found by position, since the order differs: (10,0) is 10 from the start of the
            // counter-clockwise square but 110 from the start of the clockwise one.
            if (tick.points[0].distanceTo(AcGePoint3d(10, 0, 0)) < 1e-6) {
                EXPECT_NEAR(c.tickEnd, tick.points[1].y, 1e-9) << hostsys::toUtf8(c.point);
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << hostsys::toUtf8(c.point);
    }
}

TEST_F(Walls, SideOfAnOpenLineByTheNearestSegment)
{
    // A U: the side point above the top leg lies right of it, though left of the first leg.
    const AcDbObjectId u =
        AddPolylineOf(AcGePoint2dArray{{0, 0}, {30, 0}, {30, 10}, {0, 10}}, AcGeDoubleArray(), false);
    const struct {
        AcGePoint3d point;
        int side;
    } cases[] = {
        {{15, 12, 0}, 0}, {{15, 8, 0}, 1}, {{15, 2, 0}, 1}, {{15, -2, 0}, 0},
        {{-5, 12, 0}, 0}, {{-5, 8, 0}, 1}, {{40, 5, 0}, 0}, {{28, 5, 0}, 1},
    };
    for (const auto& c : cases) {
        // Neither valid side, so a call that leaves side unset is noticed.
        int side = -1;
        EXPECT_EQ(1, JudgePtWithPline(u, c.point, side));
        EXPECT_EQ(c.side, side) << c.point.x << "," << c.point.y;
    }
    int side = -1;
    const AcDbObjectId single = AddPolylineOf(AcGePoint2dArray{{0, 0}}, AcGeDoubleArray(), false);
    // One vertex makes no segment to judge by, and the function reports that with 0.
    EXPECT_EQ(0, JudgePtWithPline(single, AcGePoint3d(1, 1, 0), side));
}

TEST_F(Walls, GateOpeningsSplitTheWall)
{
    const AcDbObjectId wall = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZWQ", wall, L"5,1");
    // Taken before the cut, because the ids of the old ticks are needed once the wall is gone.
    const CWqData old = Record(wall);
    const int before = EntitiesOf(L"LWPOLYLINE").length();
    // The opening goes from 15 to 20 and is given from its far end. That leaves 0 to 15 with a
    // station at 10, and 20 to 35 with one at 30.
    ASSERT_TRUE(RunAndSay({L"WQKM", L"<dialog click 2052>", Pick(wall), L"20,0", L"15,0", L"<dialog cancel>"}));
    EXPECT_TRUE(Read(wall).erased);
    for (int i = 0; i < old.ids.length(); ++i) EXPECT_TRUE(Read(old.ids[i]).erased);
    // Two posts, two pieces with one tick each.
    const AcDbObjectIdArray all = EntitiesOf(L"LWPOLYLINE");
    // The old wall and its three ticks go; two posts, two wall pieces and two ticks come.
    EXPECT_EQ(before - 4 + 2 + 2 + 2, all.length());
    int posts = 0, walls = 0;
    for (int i = 0; i < all.length(); ++i) {
        const Pline p = Read(all[i]);
        CWqData record;
        // Only the wall pieces carry a record. Posts are told from ticks by their width, 1.5
        // against 1.2.
        if (record.GetFrom(all[i])) {
            ++walls;
            EXPECT_EQ(1, record.ids.length());
            // The pieces keep the side of the wall they were cut from.
            EXPECT_EQ(1, record.int2);
            EXPECT_DOUBLE_EQ(3, p.thickness);
            EXPECT_EQ(2, GroupMembers(all[i]).length());
            const double startX = p.points[0].x;
            // Each piece starts where the old direction puts it, at 0 or at 20, so neither has
            // been turned round.
            EXPECT_TRUE(std::fabs(startX) < 1e-9 || std::fabs(startX - 20) < 1e-9) << startX;
        } else if (std::fabs(p.width - 1.5) < 1e-9) {
            ++posts;
            EXPECT_NEAR(p.points[0].x, p.points[1].x, 1e-9);
            // A post stands across the wall: the same x at both ends and 3 long.
            EXPECT_NEAR(3, std::fabs(p.points[1].y - p.points[0].y), 1e-9);
            EXPECT_DOUBLE_EQ(3, p.thickness);
        }
    }
    EXPECT_EQ(2, posts);
    EXPECT_EQ(2, walls);

    // Not a wall: a message, nothing changes.
    const AcDbObjectId plain = AddPolylineOf(AcGePoint2dArray{{0, 50}, {35, 50}}, AcGeDoubleArray(), false);
    ASSERT_TRUE(RunAndSay({L"WQKM", L"<dialog click 2053>", Pick(plain), L"<dialog cancel>"}));
    EXPECT_NE(std::wstring::npos, Transcript().find(L"选择的不是围墙实体"));
}

TEST_F(Walls, GatesLeaveNoEmptyGroup)
{
    const AcDbObjectId wall = AddPolylineOf(AcGePoint2dArray{{0, 0}, {70, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZWQ", wall, L"5,1");
    ASSERT_TRUE(RunAndSay({L"WQKM", L"<dialog click 2052>", Pick(wall), L"20,0", L"15,0", L"<dialog cancel>"}));
    AcDbObjectId right;
    for (const AcDbObjectId& id : EntitiesOf(L"LWPOLYLINE")) {
        CWqData record;
        // The right piece starts at 20, the left one at 0.
        if (record.GetFrom(id) && Read(id).points[0].x > 19) right = id;
    }
    ASSERT_FALSE(right.isNull());
    // The second cut takes 40 to 45 out of the piece from 20 to 70, which leaves walls at 0 to 15,
    // 20 to 40 and 45 to 70.
    ASSERT_TRUE(RunAndSay({L"WQKM", L"<dialog click 2052>", Pick(right), L"40,0", L"45,0", L"<dialog cancel>"}));
    AcDbDictionary* pGroups = nullptr;
    ASSERT_EQ(Acad::eOk, acdbHostApplicationServices()->workingDatabase()->getGroupDictionary(pGroups, AcDb::kForRead));
    int groups = 0;
    AcDbDictionaryIterator* pIter = pGroups->newIterator(AcRx::kDictCollated);
    for (; !pIter->done(); pIter->next()) {
        AcDbObjectPointer<AcDbGroup> group(pIter->objectId(), AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, group.openStatus());
        // A cut erases the members of the old wall's group, and a group left behind with none
        // would be found here.
        EXPECT_NE(0u, group->numEntities());
        ++groups;
    }
    // The caller owns the iterator and must delete it, and the dictionary stays open until it is
    // closed.
    delete pIter;
    pGroups->close();
    // The three walls left, each with its elements.
    EXPECT_EQ(3, groups);
}

TEST_F(Walls, ADrawingScaleThatWouldMakeTooManyElementsChangesNothing)
{
    const AcDbObjectId line = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    g_Optbook.drawScale = _T("1e-9");
    ASSERT_TRUE(RunAndSay({L"HZWQ", L"<dialog click 2053>", Pick(line), L"5,1", L"<dialog cancel>"}));
    // Put back before the checks, as the setting is global and would reach later tests.
    g_Optbook.drawScale = _T("1");
    // Stations 10 apart at scale 1 would lie 1e-8 apart here, about 3.5 billion on a length of 35.
    // The message writes the exponent with three digits.
    EXPECT_NE(std::wstring::npos, Transcript().find(L"绘图比例1e-009将画出多于1000000个对象"));
    CWqData record;
    EXPECT_FALSE(record.GetFrom(line));
    EXPECT_EQ(1, EntitiesOf(L"LWPOLYLINE").length());
    EXPECT_DOUBLE_EQ(0, Read(line).width);
}

TEST_F(Walls, ACutInsideAnArcKeepsItsCentre)
{
    // A semicircle below (0,0)-(20,0) about (10,0), then a straight leg.
    const AcDbObjectId wall =
        AddPolylineOf(AcGePoint2dArray{{0, 0}, {20, 0}, {60, 0}}, AcGeDoubleArray{1, 0, 0}, false);
    Wall(L"HZWQ", wall, L"10,-5");
    // Both cut points lie on the semicircle, which runs from 180 to 360 degrees, so the opening
    // leaves an arc of 45 degrees at either end.
    const double r = 10, a1 = 225 * M_PI / 180, a2 = 315 * M_PI / 180;
    const AcGePoint3d first(10 + r * std::cos(a1), r * std::sin(a1), 0),
        second(10 + r * std::cos(a2), r * std::sin(a2), 0);
    // The later point along the wall is passed first, as the order of the two must not matter.
    WqKm(wall, second, first);
    AcDbObjectIdArray pieces;
    for (const AcDbObjectId& id : EntitiesOf(L"LWPOLYLINE")) {
        CWqData record;
        if (record.GetFrom(id) && id != wall) pieces.append(id);
    }
    ASSERT_EQ(2, pieces.length());
    for (int i = 0; i < 2; ++i) {
        AcDbObjectPointer<AcDbPolyline> pl(pieces[i], AcDb::kForRead);
        AcGePoint2d a, b;
        double bulge = 0;
        pl->getPointAt(0, a);
        pl->getPointAt(1, b);
        pl->getBulgeAt(0, bulge);
        // The arc still runs counter-clockwise, as in the whole wall.
        EXPECT_GT(bulge, 0) << i;
        AcGePoint3d centre;
        // An arc with the old bulge on a shorter chord would have another centre. Working the
        // centre out from the ends and the bulge shows that the bulge was fitted to the cut.
        GetArcCenter(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0), bulge, centre);
        EXPECT_NEAR(10, centre.x, 1e-9) << i;
        EXPECT_NEAR(0, centre.y, 1e-9) << i;
    }
    EXPECT_NEAR(first.x, Read(pieces[0]).points.last().x, 1e-9);
    EXPECT_NEAR(second.x, Read(pieces[1]).points[0].x, 1e-9);
}

TEST_F(Walls, AFailedOpeningChangesNothing)
{
    const AcDbObjectId wall = AddPolylineOf(AcGePoint2dArray{{0, 0}, {35, 0}}, AcGeDoubleArray(), false);
    Wall(L"HZWQ", wall, L"5,1");
    const int before = EntitiesOf(L"LWPOLYLINE").length();
    // The opening reaches the very end of the wall at 35, so no piece would be left on that side.
    // The wall must then keep its line, ticks and record.
    WqKm(wall, AcGePoint3d(35, 0, 0), AcGePoint3d(20, 0, 0));
    EXPECT_EQ(before, EntitiesOf(L"LWPOLYLINE").length());
    const CWqData record = Record(wall);
    ASSERT_EQ(3, record.ids.length());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Read(record.ids[i]).erased);
    EXPECT_FALSE(Read(wall).erased);
}

TEST_F(Walls, APickThatIsNoPolylineStaysAsItIs)
{
    const AcDbObjectId line = AddLine(0, 0, 35, 0);
    // No side point in the script: the pick is turned down before that question, and the dialog
    // comes back.
    ASSERT_TRUE(RunAndSay({L"HZWQ", L"<dialog click 2053>", Pick(line), L"<dialog cancel>"}));
    AcDbObjectPointer<AcDbEntity> e(line, AcDb::kForRead);
    // 256 is the colour ByLayer, so the wall colour was not set on the line.
    EXPECT_EQ(256, e->colorIndex());
    CWqData record;
    EXPECT_FALSE(record.GetFrom(line));
}

}  // namespace
