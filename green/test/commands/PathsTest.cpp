// Bands from centre lines on base's session: the path jigs (Enter before a point, ortho snapping, arcs),
// junctions opened between crossing paths, revetments along a picked line with the wide side swapped,
// smooth ponds, hedge outlines and their statistics.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/entity/EntityOps.h"
#include "base/record/XDataRecords.h"
#include "base/settings/DistOptbook.h"
#include "base/testing/BaseSession.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbSymbolTables.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "db/AcDbSimpleEntities.h"
#include "ge/AcGeConstants.h"
#include "ed/AcEdCommandStack.h"
#include "ed/acedads.h"
#include "green/commands/Commands.h"
#include "green/plan/Hedges.h"
#include "green/commands/LeisurePaths.h"
#include "green/plan/PavedPaths.h"
#include "green/commands/PathJigs.h"
#include "green/commands/WaterEdges.h"
#include "sys/Utf8.h"

namespace {

// Drives the path, revetment, pond and hedge commands with script lines, and calls some of their
// building functions directly, then measures what is left in model space. Curves and References
// walk that space in the order entities were added, so tests find the newest results at the end of
// the list. Settings such as the ortho switch and the drawing unit live outside the fixture, which
// resets them around each test. The outline to be waved reaches its command through this global.
AcDbObjectId g_outline;

void WaveOutline()
{
    // Shown as the default of the scale prompt, <1.000>, which the test accepts with an empty
    // line.
    double scale = 1.0;
    HatchHedge(g_outline, 0.5, scale, _T("NO-SUCH-PATTERN"));
}

class Paths : public BaseSession {
protected:
    void SetUp() override
    {
        BaseSession::SetUp();
        // The name after the equals sign is the layer drawn on: the item 随手池塘 draws on 池塘, which
        // the pond test expects.
        WriteLayerConfig(
            "[绿化]\nITEM=绿篱 随手池塘 水面泊岸 游憩小路\n绿篱=绿篱  3  0.000  Continuous  0  0  0  0\n"
            "随手池塘=池塘  5  0.000  Continuous  0  0  0  0\n水面泊岸=水面泊岸  5  0.000  Continuous  0  0  0  0\n"
            "游憩小路=游憩小路  33  0.000  Continuous  0  0  0  0\n");
        // The switch keeps its value between commands, and tests turn it off, so each one starts
        // with it on.
        PathOrtho() = 1;
        acedRegCmds->addCommand(L"GREENTEST", L"ZQXL", L"ZQXL", 0, cmdLeisurePath);
        acedRegCmds->addCommand(L"GREENTEST", L"ZYXL", L"ZYXL", 0, cmdSmoothLeisurePath);
        acedRegCmds->addCommand(L"GREENTEST", L"DXBS", L"DXBS", 0, cmdPathsFromCurves);
        acedRegCmds->addCommand(L"GREENTEST", L"SMBA", L"SMBA", 0, cmdRevetment);
        acedRegCmds->addCommand(L"GREENTEST", L"SSCT", L"SSCT", 0, cmdPond);
        acedRegCmds->addCommand(L"GREENTEST", L"LLTJ", L"LLTJ", 0, cmdHedgeStatistics);
        acedRegCmds->addCommand(L"GREENTEST", L"WAVE", L"WAVE", 0, WaveOutline);
    }
    void TearDown() override
    {
        // The last test sets this to 1; left so, it would change the widths of whatever runs next.
        g_Optbook.unitConversion = 0;
        acedRegCmds->removeGroup(L"GREENTEST");
        BaseSession::TearDown();
    }
    // The assertion returns from this helper only: after a failed run the test is marked failed
    // but carries on with its next line.
    void RunOk(const std::vector<std::wstring>& lines) { ASSERT_TRUE(Run(lines)) << hostsys::toUtf8(Transcript()); }
};

// The curves of model space with their lengths and layers.
struct Curve {
    AcDbObjectId id;
    CString layer;
    double length = 0;
    // Opposite corners of the extents, lo with the smallest coordinates and hi with the largest.
    AcGePoint3d lo, hi;
};

std::vector<Curve> Curves()
{
    std::vector<Curve> curves;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk)
        return curves;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        // Entities that are not curves, such as block references and hatches, fail to open as
        // AcDbCurve and are passed over.
        if (curve.openStatus() != Acad::eOk) continue;
        Curve c;
        c.id = id;
        ACHAR* layer = curve->layer();
        c.layer = layer;
        // layer() hands out an allocated copy, so it is freed once the CString has taken the text.
        acutDelString(layer);
        double end = 0;
        curve->getEndParam(end);
        // The distance at the end parameter is the whole length, for lines, arcs and polylines
        // alike; it is 0 for a line whose ends coincide.
        curve->getDistAtParam(end, c.length);
        // The upper corner is passed first, the reverse of the order in which the fields are
        // declared.
        GetEntExt(curve.object(), c.hi, c.lo);
        curves.push_back(c);
    }
    delete it;
    // Model space has to be closed before the next command, which could not open it for writing
    // while a reader holds it.
    space->close();
    return curves;
}

TEST_F(Paths, ThePolylineJigBuildsNothingWithoutASegmentAndSnapsToThePerpendicularOnATie)
{
    // A start point alone has no segment, and in the next run a segment of 0.0005 is too short to
    // count as one.
    RunOk({L"ZQXL", L"0,0", L""});
    RunOk({L"ZQXL", L"0,0", L"0,0.0005", L""});
    EXPECT_TRUE(Curves().empty());
    // At 45° to the last segment both candidates are 5 from the last point: the perpendicular wins.
    RunOk({L"ZQXL", L"0,0", L"10,0", L"<drag 15,5>", L"15,5", L""});
    std::vector<Curve> sides = Curves();
    ASSERT_EQ(2u, sides.size());
    for (const Curve& side : sides) {
        EXPECT_EQ(CString(_T("游憩小路")), side.layer);
        EXPECT_NEAR(5.0, side.hi.y, 1.3);
        // The candidates are (15, 0) straight on and (10, 5) square to it. Had the first won, both
        // sides would reach x = 15; now they stop half a width past x = 10.
        EXPECT_LT(side.hi.x, 11.3);
    }
    // Ortho off ("O"): the corner follows the cursor.
    RunOk({L"ZQXL", L"0,20", L"O", L"10,20", L"15,25", L""});
    EXPECT_NE(std::wstring::npos, Transcript().find(L"<正交 关>"));
    sides = Curves();
    ASSERT_EQ(4u, sides.size());
    // The first two curves are the earlier path; entries 2 and 3 are the new one. Its slanting end
    // at (15, 25) pushes one side past x = 15.
    EXPECT_GT(std::max(sides[2].hi.x, sides[3].hi.x), 15.0);
}

TEST_F(Paths, AnArcSegmentBulgesThroughItsMiddlePoint)
{
    // With ortho on, the points of the arc could be snapped away from where the script puts them.
    PathOrtho() = 0;
    // W sets the width to 2 and A makes the next segment an arc, given by its middle point and
    // then its end.
    RunOk({L"ZQXL", L"W", L"2", L"0,0", L"A", L"5,5", L"10,0", L""});
    const std::vector<Curve> sides = Curves();
    ASSERT_EQ(2u, sides.size());
    // The half circle of radius 5 about (5, 0): its sides reach y = 4 and y = 6.
    EXPECT_NEAR(6.0, std::max(sides[0].hi.y, sides[1].hi.y), 1e-6);
    EXPECT_NEAR(4.0, std::min(sides[0].hi.y, sides[1].hi.y), 1e-6);
}

TEST_F(Paths, CrossingPathsLoseTheirInnerPiecesAndAShallowCrossingKeepsThem)
{
    AddLine(-10, 0, 10, 0);
    AddLine(0, -10, 0, 10);
    RunOk({L"DXBS", L"2.5", L"<pick -5,0>", L"<pick 0,-5>", L""});
    std::vector<Curve> edges = Curves();
    // Four edges, each cut at two crossings, keep their two outer pieces: 4 × 2. The count also
    // shows that the picked centre lines are gone.
    ASSERT_EQ(8u, edges.size()) << hostsys::toUtf8(Transcript());
    for (const Curve& e : edges) {
        // An edge runs 10 either way from the middle and is opened up to 1.25, half the width: 10
        // - 1.25 = 8.75.
        EXPECT_NEAR(8.75, e.length, 1e-6);
        EXPECT_EQ(CString(_T("游憩小路")), e.layer);
    }
    // At 10° the pieces between the crossings are about 14.4 long: all twelve stay.
    for (const Curve& e : edges) DeleteEnt(e.id);
    // The second line also reaches 20 either way, turned by π/18, that is 10°. An inner piece is
    // then 2.5 / sin 10° ≈ 14.4 long.
    const double c = 20 * std::cos(AcGe::kPi / 18), s = 20 * std::sin(AcGe::kPi / 18);
    AddLine(-20, 0, 20, 0);
    AddLine(-c, -s, c, s);
    RunOk({L"DXBS", L"", L"<pick -10,0>", L"<pick 15,2.6>", L""});
    EXPECT_EQ(12u, Curves().size()) << hostsys::toUtf8(Transcript());
}

TEST_F(Paths, EveryJunctionOfOneSelectionIsOpenedAndACurveWithoutOffsetsStays)
{
    AddLine(-10, 0, 30, 0);
    AddLine(0, -10, 0, 10);
    AddLine(20, -10, 20, 10);
    // A line of no length has no direction to offset it in, so no edges can come of it.
    AddLine(50, 0, 50, 0);
    RunOk({L"DXBS", L"2.5", L"<pick -5,0>", L"<pick 0,-5>", L"<pick 20,-5>", L"<pick 50,0>", L""});
    // Each long edge in three pieces, each short one in two, the inner pieces gone; the point-like line stays.
    int paths = 0, kept = 0;
    for (const Curve& c : Curves()) {
        paths += c.layer == CString(_T("游憩小路"));
        // Only the point-like line has length 0, so this counts the source that was left alone.
        kept += c.length == 0;
    }
    // Two junctions cut a long edge into five pieces, of which two are inner and go; one junction
    // cuts a short edge into three, of which one goes.
    EXPECT_EQ(2 * 3 + 4 * 2, paths);
    EXPECT_EQ(1, kept);
}

TEST_F(Paths, AnEdgeEndingOnAnExistingEdgeSplitsOnlyTheExistingOne)
{
    // A path from y = 1.25 straight up: its edges start on the existing path's upper edge.
    AddLine(-10, 0, 10, 0);
    RunOk({L"DXBS", L"2.5", L"<pick -5,0>", L""});
    // The centre line starts at y = 1.25, the upper edge of the 2.5 wide path, and is 20 - 1.25 =
    // 18.75 long.
    AddLine(0, 1.25, 0, 20);
    RunOk({L"DXBS", L"2.5", L"<pick 0,10>", L""});
    std::vector<Curve> edges = Curves();
    // Lower edge whole, upper edge in three pieces less the 2.5 between the new edges, two new edges whole.
    ASSERT_EQ(5u, edges.size());
    int whole20 = 0, new18 = 0;
    for (const Curve& e : edges) {
        whole20 += std::fabs(e.length - 20) < 1e-6;
        new18 += std::fabs(e.length - 18.75) < 1e-6;
    }
    // The other two curves are the remains of the upper edge, 8.75 each, which neither counter
    // takes.
    EXPECT_EQ(1, whole20);
    EXPECT_EQ(2, new18);
}

TEST_F(Paths, ACurveWithoutARevetmentStays)
{
    AddLine(5, 5, 5, 5);
    // S makes the command take an existing curve instead of drawn points.
    RunOk({L"SMBA", L"S", L"<pick 5,5>", L""});
    const std::vector<Curve> curves = Curves();
    // The picked line survives because nothing could replace it; in the next test, where the sides
    // are drawn, it is gone.
    ASSERT_EQ(1u, curves.size());
    EXPECT_EQ(0.0, curves[0].length);
    EXPECT_NE(std::wstring::npos, Transcript().find(L"不能沿此线绘制"));
}

TEST_F(Paths, ARevetmentAlongALineHasItsWideSideSwappedByY)
{
    for (const wchar_t* answer : {L"N", L"Y"}) {
        AddLine(0, 0, 10, 0);
        RunOk({L"SMBA", L"S", L"<pick 5,0>", answer, L""});
        std::vector<Curve> sides = Curves();
        // Only the two sides remain: the picked line has been removed.
        ASSERT_EQ(2u, sides.size());
        double wideY = 0;
        int wide = 0;
        for (const Curve& s : sides) {
            AcDbObjectPointer<AcDbPolyline> pline(s.id, AcDb::kForRead);
            ASSERT_EQ(Acad::eOk, pline.openStatus());
            double width = 0;
            pline->getConstantWidth(width);
            if (width > 0) {
                EXPECT_NEAR(1.0, width, 1e-9);
                // The middle of the extents in y is the height of this side, since it runs level;
                // taking the middle also cancels any allowance for its width.
                wideY = (s.lo.y + s.hi.y) / 2;
                ++wide;
            }
        }
        EXPECT_EQ(1, wide);
        // The +width/2 side first: the host's positive offset lies right of travel.
        EXPECT_NEAR(answer[0] == 'N' ? -1.25 : 1.25, wideY, 0.6) << answer;
        // The second answer starts from an empty drawing, otherwise the count of two would fail.
        for (const Curve& s : sides) DeleteEnt(s.id);
    }
}

TEST_F(Paths, APondDrawnBackToItsStartIsClosedAndSmooth)
{
    RunOk({L"SSCT", L"0,0", L"10,0", L"10,10", L"0,0", L"", L""});
    RunOk({L"SSCT", L"20,0", L"30,0", L"30,10", L"", L""});
    const std::vector<Curve> ponds = Curves();
    // The ponds come in the order drawn: index 0 is the one led back to (0, 0), index 1 the one
    // left open at (30, 10).
    ASSERT_EQ(2u, ponds.size());
    for (int i = 0; i < 2; ++i) {
        AcDbObjectPointer<AcDb2dPolyline> pond(ponds[size_t(i)].id, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, pond.openStatus());
        // The smoothing is a spline type on an old-style 2D polyline, which is why the pond is
        // opened as AcDb2dPolyline.
        EXPECT_EQ(AcDb::k2dCubicSplinePoly, pond->polyType());
        EXPECT_EQ(i == 0, bool(pond->isClosed()));
        EXPECT_EQ(CString(_T("池塘")), ponds[size_t(i)].layer);
    }
}

TEST_F(Paths, HedgeOutlinesRunAlongBothSidesAndWave)
{
    // A 3-long line: the two start points, the two end points and the closing point.
    AcDbObjectId outline;
    ASSERT_EQ(1, BuildHedgeOutline(AddLine(0, 0, 3, 0), 2, outline));
    {
        AcDbObjectPointer<AcDbPolyline> pline(outline, AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, pline.openStatus());
        ASSERT_EQ(5u, pline->numVerts());
        AcGePoint2d first, last;
        pline->getPointAt(0, first);
        pline->getPointAt(4, last);
        // The outline is closed by repeating its first vertex, which is why a straight line gives
        // five vertices and not four.
        EXPECT_TRUE(first.isEqualTo(last));
    }
    // A 50 around outline, waved every 0.5: 100 vertices and the closing one; an unknown pattern hatches
    // nothing and leaves the outline.
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (const auto& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), AcGePoint3d(20, 5, 0), AcGePoint3d(0, 5, 0),
                          AcGePoint3d(0, 0, 0)}) {
        points.append(p);
        bulges.append(0.0);
    }
    // The id lands in the global from which the WAVE command reads it.
    DrawPolyline(points, bulges, g_outline);
    RunOk({L"WAVE", L""});
    EXPECT_NE(std::wstring::npos, Transcript().find(L"输入填充比例<1.000>:"));
    AcDbObjectPointer<AcDbPolyline> waved(g_outline, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, waved.openStatus());
    // Twice 20 + 5 is 50, and 50 / 0.5 gives the 100 steps. The global still names the outline
    // after waving.
    EXPECT_EQ(101u, waved->numVerts());
    for (unsigned int i = 0; i < waved->numVerts(); ++i) {
        double b = 0;
        waved->getBulgeAt(i, b);
        // The bulges are checked for their kind, whole tenths from 0 to 0.9, and not for
        // particular values.
        EXPECT_NEAR(std::round(b * 10) / 10, b, 1e-12);
        EXPECT_TRUE(b >= 0 && b <= 0.9);
    }
    EXPECT_EQ(3u, Curves().size());  // the 3-long line, its outline and the waved one, no hatch
}

TEST_F(Paths, AHedgeOnACircleRunsRoundBothRings)
{
    AcDbObjectId outline;
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10);
    AcDbObjectId centre;
    ASSERT_TRUE(AddEntToDb(circle, centre));
    ASSERT_EQ(1, BuildHedgeOutline(centre, 2, outline));
    AcDbObjectPointer<AcDbPolyline> pline(outline, AcDb::kForRead);
    ASSERT_EQ(Acad::eOk, pline.openStatus());
    int inner = 0, outer = 0;
    for (unsigned int i = 0; i < pline->numVerts(); ++i) {
        AcGePoint2d p;
        pline->getPointAt(i, p);
        // The circle is centred on the origin, so a vertex's distance from there tells its ring:
        // 10 - 1 or 10 + 1 for a width of 2.
        const double r = p.asVector().length();
        inner += std::fabs(r - 9) < 1e-6;
        outer += std::fabs(r - 11) < 1e-6;
    }
    // No vertex may lie off both rings.
    EXPECT_EQ(int(pline->numVerts()), inner + outer);
    // Steps of at most 5: 56.5 / 5 rounds up to 12, and a ring has both its start and its end as
    // vertices, so 13, then 14 with the closing point. The outer ring has 69.1 / 5, so 14 + 1 =
    // 15.
    EXPECT_EQ(int(std::ceil(2 * AcGe::kPi * 9 / 5)) + 1 + 1, inner);  // and the closing point
    EXPECT_EQ(int(std::ceil(2 * AcGe::kPi * 11 / 5)) + 1, outer);
}

TEST_F(Paths, HedgeStatisticsSumTheRecordsAndIgnoreTheRest)
{
    AddLayer(L"绿篱");
    // A first run with no hedges in the drawing has to end normally too.
    RunOk({L"LLTJ", L"ALL", L""});
    const struct {
        double length, width;
    } hedges[] = {{10, 1}, {20, 1}, {30, 2}};
    for (const auto& h : hedges) {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        points.append(AcGePoint3d(0, h.width, 0));
        points.append(AcGePoint3d(h.length, h.width, 0));
        bulges.append(0.0);
        bulges.append(0.0);
        AcDbObjectId id;
        DrawPolyline(points, bulges, id);
        {
            // The scope closes the entity before its id goes to SetTo, as an object open for
            // writing cannot be opened a second time.
            AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
            e->setLayer(L"绿篱");
        }
        CLlData data;
        data.real1 = h.length;
        // The width is stored only here; the polyline itself is just a line of the given length.
        data.real2 = h.width;
        data.SetTo(id);
    }
    Transcript();
    RunOk({L"LLTJ", L"ALL", L""});
    // The areas are 10 + 20 + 60 = 90, and the average width is 90 / 60 = 1.5, weighted by length;
    // the plain mean of 1, 1 and 2 would be 1.333.
    EXPECT_NE(std::wstring::npos,
              Transcript().find(L"绿篱统计数据为:3段有效绿篱: 总长度：60.000, 平均宽度:1.500, 总面积:90.000"));
}

// The references of model space: position, scale and rotation.
struct Reference {
    AcGePoint3d at;
    AcGeScale3d scale;
    double rotation = 0;
};

std::vector<Reference> References()
{
    std::vector<Reference> refs;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk)
        return refs;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
        // Polylines and other entities fail to open as references, so the paths under the blocks
        // do not enter the list.
        if (ref.openStatus() == Acad::eOk) refs.push_back({ref->position(), ref->scaleFactors(), ref->rotation()});
    }
    delete it;
    space->close();
    return refs;
}

AcDbObjectId Stone()
{
    AcDbBlockTable* table = nullptr;
    acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord;
    record->setName(L"石");
    AcDbObjectId id;
    // The record goes into the table before it receives its circle, since appending an entity
    // needs a record that already belongs to a database.
    table->add(id, record);
    record->appendAcDbEntity(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.3));
    record->close();
    table->close();
    return id;
}

AcDbObjectId Polyline(std::initializer_list<AcGePoint3d> points, bool closed = false)
{
    AcGePoint3dArray vertices;
    AcGeDoubleArray bulges;
    for (const auto& p : points) {
        vertices.append(p);
        bulges.append(0.0);
    }
    AcDbObjectId id;
    DrawPolyline(vertices, bulges, id);
    if (closed) {
        AcDbObjectPointer<AcDbPolyline> pline(id, AcDb::kForWrite);
        // Closed by the flag, not by a repeated vertex, so the last side exists only as the
        // closing segment.
        pline->setClosed(true);
    }
    return id;
}

TEST_F(Paths, GravelEveryWidthAndSpacingAndStonesTurnWithTheClosingSegment)
{
    const AcDbObjectId stone = Stone();
    LayBlocksAlongPath(stone, Polyline({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)}), 1, 0.15, kGravelPath);
    std::vector<Reference> refs = References();
    ASSERT_EQ(9u, refs.size());  // 0, 1.15 … 9.2
    // Eight steps of 1 + 0.15 make 9.2; a ninth would be at 10.35, past the end of the line.
    EXPECT_NEAR(9.2, refs.back().at.x, 1e-9);
    EXPECT_NEAR(0.1, refs[0].scale.sx, 1e-12);
    EXPECT_NEAR(0.08, refs[0].scale.sy, 1e-12);
    EXPECT_NEAR(0.1, refs[0].scale.sz, 1e-12);
    // A closed 10 square: the stones beyond 30 lie on the closing side, heading down.
    const AcDbObjectId square =
        Polyline({AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(30, 10, 0), AcGePoint3d(20, 10, 0)}, true);
    LayBlocksAlongPath(stone, square, 2, 1, kSteppingPath);
    refs = References();
    ASSERT_EQ(9u + 14u, refs.size());  // 0, 3 … 39
    const Reference& last = refs.back();
    EXPECT_NEAR(20, last.at.x, 1e-9);
    // The last stone is 39 along the outline, 9 down the side that starts at (20, 10), so at y =
    // 10 - 9 = 1.
    EXPECT_NEAR(1, last.at.y, 1e-9);
    EXPECT_NEAR(2, last.scale.sx, 1e-12);
    // Heading down may be stored as -π/2 or 3π/2; adding a full turn and taking the remainder
    // makes the two compare equal.
    EXPECT_NEAR(1.5 * AcGe::kPi, std::fmod(last.rotation + 2 * AcGe::kPi, 2 * AcGe::kPi), 1e-9);
}

TEST_F(Paths, FlightsOfTreadsStartHalfAWidthInAndStopAtTheSegmentsEnd)
{
    AcDbObjectIdArray treads;
    DrawStepLines(AcGePoint3d(0, 0, 0), AcGePoint3d(1.4, 0, 0), 0, 3, 0.4, 18, 1.8, treads);
    // The first tread would be at 1.5, half the width of 3, which is beyond the end at 1.4.
    EXPECT_EQ(0, treads.length());
    DrawStepLines(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0), 0, 3, 0.4, 18, 1.8, treads);
    // Flights at 1.5, 10.1, 18.7 (18 treads, the last 6.8 after the first) and 27.3 cut at 30.
    ASSERT_EQ(3 * 18 + 7, treads.length());
    std::vector<double> xs;
    for (int i = 0; i < treads.length(); ++i) {
        AcDbObjectPointer<AcDbLine> line(treads[i], AcDb::kForRead);
        ASSERT_EQ(Acad::eOk, line.openStatus());
        // Each tread lies across the path over its full width.
        EXPECT_NEAR(3, line->startPoint().distanceTo(line->endPoint()), 1e-9);
        xs.push_back(line->startPoint().x);
    }
    // Index 17 ends the first flight at 1.5 + 17 × 0.4 = 8.3, and the next begins 1.8 further on,
    // at 10.1. The cut flight has room for 7 treads, the last at 27.3 + 2.4 = 29.7.
    for (const auto& [index, x] :
         std::vector<std::pair<int, double>>{{0, 1.5}, {17, 8.3}, {18, 10.1}, {36, 18.7}, {54, 27.3}})
        EXPECT_NEAR(x, xs[size_t(index)], 1e-9) << index;
}

TEST_F(Paths, TheRevetmentJigSwapsItsWideSideWithS)
{
    bool wideBelow[2] = {false, false};
    for (int swap = 0; swap < 2; ++swap) {
        std::vector<std::wstring> lines = {L"SMBA", L"0,0", L"10,3"};
        // The rounds differ only in this answer, so any change of side comes from it.
        if (swap) lines.push_back(L"S");
        lines.insert(lines.end(), {L"<drag 20,0>", L"20,0", L"<drag 25,0>", L""});
        RunOk(lines);
        std::vector<double> wide, thin;
        for (const Curve& c : Curves()) {
            AcDbObjectPointer<AcDbPolyline> pline(c.id, AcDb::kForRead);
            double width = 0;
            if (pline.openStatus() == Acad::eOk) pline->getConstantWidth(width);
            EXPECT_TRUE(width == 0 || std::fabs(width - 1.0) < 1e-9);
            (width > 0 ? wide : thin).push_back(c.lo.y);
        }
        ASSERT_EQ(1u, wide.size());
        ASSERT_EQ(1u, thin.size());
        // The lower extents are enough to tell which of the two sides lies below the other.
        wideBelow[swap] = wide[0] < thin[0];
        for (const Curve& c : Curves()) DeleteEnt(c.id);
    }
    // Compares the rounds with each other, so the test holds whichever side is the wide one to
    // begin with.
    EXPECT_NE(wideBelow[0], wideBelow[1]);
}

TEST_F(Paths, WidthsFollowTheDrawingUnitAndTheSmoothPathRestoresTheSnapModes)
{
    resbuf osmode;
    osmode.restype = RTSHORT;
    osmode.resval.rint = 37;
    acedSetVar(_T("OSMODE"), &osmode);
    // The command is cancelled at once, so this covers restoring the modes on the way out of an
    // Esc as well.
    RunOk({L"ZYXL", L"<esc>"});
    acedGetVar(_T("OSMODE"), &osmode);
    EXPECT_EQ(37, osmode.resval.rint);
    // The width is kept although the command is cancelled after it: the next run offers it as
    // <2.50>.
    RunOk({L"ZQXL", L"W", L"2.5", L"<esc>"});
    RunOk({L"ZQXL", L"W", L"<esc>"});
    g_Optbook.unitConversion = 1;
    RunOk({L"ZQXL", L"W", L"<esc>"});
    const std::wstring transcript = Transcript();
    EXPECT_NE(std::wstring::npos, transcript.find(L"输入小路宽度<2.50>:"));
    // With the other unit setting the same width is offered a thousand times larger, 2.5 × 1000,
    // without having been entered again.
    EXPECT_NE(std::wstring::npos, transcript.find(L"输入小路宽度<2500.00>:"));
}

}  // namespace
