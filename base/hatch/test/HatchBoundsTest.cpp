/*
 * Builds hatches with known boundaries and checks the outlines that two boundary tracers,
 * dist_hatch_getBoundsNew and dist_hatch_getBounds, add to the drawing. A test hands a hatch id to
 * a tracer, which fills an id array, and then opens the resulting polyline or circle to compare
 * vertices, area or closed flag. Where both tracers should agree, a loop runs the same checks
 * through a Tracer pointer; where they differ, the expected results stand side by side. The last
 * two tests skip the drawing and call the sampling and joining helpers directly.
 */
#include "base/hatch/test/HatchFixture.h"

#include <algorithm>
#include <cmath>

#include "base/hatch/HatchBounds.h"
#include "db/AcDbCurves.h"
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "ed/hostonly/HostScript.h"

namespace {

using HatchBounds = HatchTest;
using Tracer = void (*)(AcDbObjectId, AcDbObjectIdArray&);

// Corners of a 10 by 5 rectangle, counter-clockwise from the origin. The line edges of the two
// four-line tests use the same coordinates.
const AcGePoint2d A(0, 0), B(10, 0), C(10, 5), D(0, 5);

TEST_F(HatchBounds, ARectangularPolylineLoopComesBackAsItIsStored)
{
    AcDbHatch* pHatch = new AcDbHatch();
    AcGePoint2dArray points;
    // A is passed twice, first and last, yet four vertices are expected back: the repeated closing
    // point must not survive as a fifth.
    for (const AcGePoint2d& p : {A, B, C, D, A}) points.append(p);
    pHatch->appendLoop(AcDbHatch::kExternal, points, AcGeDoubleArray());
    const AcDbObjectId hatch = AddToSpace(pHatch);
    for (Tracer trace : {&dist_hatch_getBoundsNew, &dist_hatch_getBounds}) {
        AcDbObjectIdArray ids;
        trace(hatch, ids);
        ASSERT_EQ(ids.length(), 1);
        bool closed = true;
        const std::vector<AcGePoint2d> v = VerticesOf(ids[0], &closed);
        ASSERT_EQ(v.size(), 4u);
        EXPECT_TRUE(v[2].isEqualTo(C));
        // Only the new tracer is held to an open result; with the older one the condition is false
        // whatever the flag says, so either value passes.
        EXPECT_FALSE(closed && trace == &dist_hatch_getBoundsNew) << "the new tracer adds the piece as it comes";
    }
}

TEST_F(HatchBounds, AFullCircleEdgeGivesACircle)
{
    // atan(1) is a quarter of pi, so eight times it is a full turn from angle 0.
    const AcDbObjectId hatch = AddEdgeHatch({Arc(3, 4, 2, 0, 8 * std::atan(1.0))});
    for (Tracer trace : {&dist_hatch_getBoundsNew, &dist_hatch_getBounds}) {
        AcDbObjectIdArray ids;
        trace(hatch, ids);
        ASSERT_EQ(ids.length(), 1);
        AcDbObjectPointer<AcDbCircle> pCircle(ids[0], AcDb::kForRead);
        ASSERT_EQ(pCircle.openStatus(), Acad::eOk);
        EXPECT_TRUE(pCircle->center().isEqualTo(AcGePoint3d(3, 4, 0)));
        EXPECT_EQ(pCircle->radius(), 2);
    }
}

// A curve that cannot be opened records a failure and yields 0, so the caller's comparison with a
// real area fails as well instead of crashing on a null pointer.
double AreaOf(AcDbObjectId id)
{
    AcDbObjectPointer<AcDbCurve> pCurve(id, AcDb::kForRead);
    EXPECT_EQ(pCurve.openStatus(), Acad::eOk);
    double area = 0;
    if (pCurve.openStatus() == Acad::eOk) pCurve->getArea(area);
    return area;
}

TEST_F(HatchBounds, ALoopOfTwoEdgesWithAnArcGivesOneOutline)
{
    // The lower arc is centred on (0, -2), so (5, 0) lies 5 across and 2 up from it: radius
    // sqrt(25 + 4) = sqrt(29), at the angle atan(2/5), about 21.8 degrees. The left end mirrors
    // that at pi - tilt. The end angle is written as 2 * pi + tilt to keep it above the start
    // angle.
    const double pi = 4 * std::atan(1.0), tilt = std::atan(2.0 / 5);
    struct Case {
        const char* what;
        std::vector<AcDbHatchEdge> edges;
    } cases[] = {
        {"a half circle and its chord", {Arc(0, 0, 5, 0, pi), Line(-5, 0, 5, 0)}},
        {"the chord first", {Line(-5, 0, 5, 0), Arc(0, 0, 5, 0, pi)}},
        // The lower arc runs from (-5, 0) through the bottom of its circle back to (5, 0).
        {"two arcs", {Arc(0, 0, 5, 0, pi), Arc(0, -2, std::sqrt(29.0), pi - tilt, 2 * pi + tilt)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AcDbObjectId hatch = AddEdgeHatch(c.edges);
        double hatchArea = 0;
        {
            // The inner scope closes the hatch again before the tracer has to open it by id.
            AcDbObjectPointer<AcDbHatch> pHatch(hatch, AcDb::kForRead);
            ASSERT_EQ(pHatch->getArea(hatchArea), Acad::eOk);
        }
        // The half disc of radius 5 has the area 25 * pi / 2, about 39.3, and the two-arc shape is
        // larger. The bound keeps a hatch area of 0 from matching an outline area of 0 below.
        ASSERT_GT(hatchArea, 30);
        AcDbObjectIdArray ids;
        dist_hatch_getBoundsNew(hatch, ids);
        ASSERT_EQ(ids.length(), 1);
        EXPECT_NEAR(AreaOf(ids[0]), hatchArea, 1e-6);
    }
}

TEST_F(HatchBounds, FourLinesInOrderAreJoinedByTheNewTracerAndConcatenatedByTheOld)
{
    const AcDbObjectId hatch =
        AddEdgeHatch({Line(0, 0, 10, 0), Line(10, 0, 10, 5), Line(10, 5, 0, 5), Line(0, 5, 0, 0)});
    AcDbObjectIdArray joined, concatenated;
    dist_hatch_getBoundsNew(hatch, joined);
    dist_hatch_getBounds(hatch, concatenated);
    ASSERT_EQ(joined.length(), 1);
    bool closed = false;
    EXPECT_EQ(VerticesOf(joined[0], &closed).size(), 4u);
    EXPECT_TRUE(closed);
    ASSERT_EQ(concatenated.length(), 1);
    const std::vector<AcGePoint2d> v = VerticesOf(concatenated[0], &closed);
    // Four lines give eight end points, A B B C C D D A. The last A meets the first, so it is
    // dropped and the polyline is closed, while the doubled inner corners stay.
    ASSERT_EQ(v.size(), 7u) << "A B B C C D D";
    EXPECT_TRUE(closed);
    EXPECT_TRUE(v[1].isEqualTo(v[2]) && v[3].isEqualTo(v[4]) && v[5].isEqualTo(v[6]));
}

TEST_F(HatchBounds, EdgesInMixedDirectionsAreChainedOnlyByTheNewTracer)
{
    // The second and fourth lines run backwards, C to B and A to D. Plain concatenation gives A B
    // C B C D A D, eight points from A to D; chaining has to reverse pieces to get round the
    // rectangle.
    const AcDbObjectId hatch =
        AddEdgeHatch({Line(0, 0, 10, 0), Line(10, 5, 10, 0), Line(10, 5, 0, 5), Line(0, 0, 0, 5)});
    AcDbObjectIdArray joined, concatenated;
    dist_hatch_getBoundsNew(hatch, joined);
    dist_hatch_getBounds(hatch, concatenated);
    ASSERT_EQ(joined.length(), 1);
    bool closed = false;
    const std::vector<AcGePoint2d> v = VerticesOf(joined[0], &closed);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(closed);
    // Counts the corners instead of comparing positions, because the starting vertex and the
    // direction depend on how the pieces were joined.
    for (const AcGePoint2d& corner : {A, B, C, D})
        EXPECT_EQ(std::count_if(v.begin(), v.end(), [&](const AcGePoint2d& p) { return p.isEqualTo(corner); }), 1);
    ASSERT_EQ(concatenated.length(), 1);
    EXPECT_EQ(VerticesOf(concatenated[0], &closed).size(), 8u);
    EXPECT_FALSE(closed) << "its ends A and D do not meet";
}

TEST_F(HatchBounds, AnEllipticalArcInALoopBecomesChordsEndingAtItsEndPoint)
{
    AcDbHatchEdge half;
    half.type = AcDbHatchEdge::kEllArc;
    // Semi-axes of 10 and 0.5 * 10 = 5, swept to pi; the centre and start angle keep their
    // defaults. The half ellipse then meets both ends of the straight edge.
    half.majorAxis.set(10, 0);
    half.ratio = 0.5;
    half.endAngle = 4 * std::atan(1.0);
    const AcDbObjectId hatch = AddEdgeHatch({Line(-10, 0, 10, 0), half});
    AcDbObjectIdArray ids;
    dist_hatch_getBoundsNew(hatch, ids);
    ASSERT_EQ(ids.length(), 1);
    bool closed = false;
    const std::vector<AcGePoint2d> v = VerticesOf(ids[0], &closed);
    EXPECT_TRUE(closed);
    // Half the ellipse is about 24.2 long, so chords of at most 2 need at least 13 segments.
    ASSERT_GT(v.size(), 10u);
    int lines = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        // The index wraps round, so the closing segment from the last vertex to the first is
        // measured too.
        const double chord = v[i].distanceTo(v[(i + 1) % v.size()]);
        if (std::fabs(chord - 20) < 1e-9)
            ++lines;
        else
            EXPECT_LE(chord, 2.0 + 1e-9);
    }
    EXPECT_EQ(lines, 1) << "the straight edge; every other segment a chord of at most 2";
    // The arc's end must be hit exactly, not merely approached by the last sample, and a count of
    // one shows that the joint with the line was not doubled.
    EXPECT_EQ(std::count_if(v.begin(), v.end(), [](const AcGePoint2d& p) { return p.isEqualTo(AcGePoint2d(-10, 0)); }),
              1);
}

TEST_F(HatchBounds, TheOlderTracerSamplesAFitSplineFromTheJointItShares)
{
    AcDbHatchEdge curve;
    curve.type = AcDbHatchEdge::kSpline;
    // The curve starts where the line ends, at (10, 0), and returns to the line's start, so the
    // outline can close.
    for (const AcGePoint2d& p : {AcGePoint2d(10, 0), AcGePoint2d(5, 5), AcGePoint2d(0, 0)}) curve.fitPoints.append(p);
    const AcDbObjectId hatch = AddEdgeHatch({Line(0, 0, 10, 0), curve});
    AcDbObjectIdArray ids;
    dist_hatch_getBounds(hatch, ids);
    ASSERT_EQ(ids.length(), 1);
    bool closed = false;
    const std::vector<AcGePoint2d> v = VerticesOf(ids[0], &closed);
    EXPECT_TRUE(closed);
    ASSERT_GT(v.size(), 5u);
    // Compares neighbours along the list; the pair formed by the last and first vertices is left
    // out.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        EXPECT_FALSE(v[i].isEqualTo(v[i + 1])) << "the line's end is dropped before the samples, at " << i;
}

TEST_F(HatchBounds, ASplineTheHostCannotRebuildIsReportedAndSkipped)
{
    // A spline edge without any fit points or other curve data gives the host nothing to build
    // from.
    AcDbHatchEdge broken;
    broken.type = AcDbHatchEdge::kSpline;
    const AcDbObjectId hatch = AddEdgeHatch({Line(0, 0, 10, 0), broken});
    // Discards earlier output, so the comparison below sees just what the tracer printed.
    hostscript::takeTranscript();
    AcDbObjectIdArray ids;
    dist_hatch_getBoundsNew(hatch, ids);
    EXPECT_EQ(hostscript::takeTranscript(), L"\nFailed to create a spline.");
    ASSERT_EQ(ids.length(), 1) << "the line alone";
    EXPECT_EQ(VerticesOf(ids[0]).size(), 2u);
}

TEST_F(HatchBounds, ASplineIsSampledEveryStepAndAtItsEnd)
{
    AcGePoint3dArray fit;
    // The fit points lie on one straight line, so the distance from the origin equals the length
    // along the curve, which the checks below rely on.
    for (double x : {0.0, 5.0, 10.0}) fit.append(AcGePoint3d(x, 0, 0));
    AcDbSpline spline(fit);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 9, 0));
    struct Case {
        AcDbCurve* curve;
        double step;
        std::vector<double> along;
    } cases[] = {{&spline, 2, {0, 2, 4, 6, 8, 10}}, {&line, 3, {0, 3, 6, 9}}, {&line, 0, {0, 9}}};
    for (const Case& c : cases) {
        AcGePoint3dArray points;
        // A marker already in the array: the samples have to follow it, hence the index offset of
        // one below.
        points.append(AcGePoint3d(-1, -1, -1));
        AcDbCurve* pCurve = c.curve;
        SampleCurveByLength(pCurve, c.step, points);
        ASSERT_EQ(points.length(), int(c.along.size()) + 1) << "appended to what was there";
        for (size_t i = 0; i < c.along.size(); ++i)
            EXPECT_NEAR(points[int(i) + 1].distanceTo(AcGePoint3d(0, 0, 0)), c.along[i], 1e-6);
    }
}

TEST_F(HatchBounds, PiecesWhoseEndsAreCloseAreJoinedKeepingBothEnds)
{
    AcArray<AcDbPolyline*> pieces;
    AcGePoint2dArray first, second;
    first.append(AcGePoint2d(0, 0));
    first.append(AcGePoint2d(5, 0));
    // The gap of 0.3 is inside the tolerance of 0.5 but wider than the 0.01 below which a joint is
    // kept once, so both end points remain and 2 + 2 vertices give 4.
    second.append(AcGePoint2d(5.3, 0));
    second.append(AcGePoint2d(10, 0));
    AppendLoopPolyline(first, AcGeDoubleArray(), pieces);
    EXPECT_EQ(JoinLoopPieces(pieces, 0.5), 0) << "a single piece";
    AppendLoopPolyline(second, AcGeDoubleArray(), pieces);
    // The result counts the joins made: none for one piece, one for two pieces that become one.
    EXPECT_EQ(JoinLoopPieces(pieces, 0.5), 1);
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_EQ(pieces[0]->numVerts(), 4u);
    EXPECT_FALSE(pieces[0]->isClosed());
    // The piece was not added to a drawing, so the test still owns it.
    delete pieces[0];
}

}  // namespace
