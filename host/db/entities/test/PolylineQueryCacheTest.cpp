// Lightweight and 2D polylines answer their curve queries from a curve they keep until they change: after
// every kind of change their answers must be those of a polyline built afresh from the same vertices.
#include "db/AcDbOpen.h"
#include "db/AcDbPolylines.h"
#include "testsupport/DbFixture.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

// Built through the vertex calls alone, so the copy has to work out its curve from nothing. The
// points are read as 2D plane coordinates, which say nothing of where the plane lies; the normal
// and elevation are therefore copied separately.
std::unique_ptr<AcDbPolyline> afresh(const AcDbPolyline& from)
{
    auto copy = std::make_unique<AcDbPolyline>();
    for (unsigned i = 0; i < from.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0;
        from.getPointAt(i, p);
        from.getBulgeAt(i, bulge);
        copy->addVertexAt(i, p, bulge);
    }
    copy->setClosed(from.isClosed());
    copy->setNormal(from.normal());
    copy->setElevation(from.elevation());
    return copy;
}

// Asks both polylines the same questions along the whole parameter range and expects the same
// status and value. Distances and parameters are compared exactly, since equal vertices put
// through the same arithmetic must give equal bits. A failed ASSERT here leaves only this helper,
// so the calling test goes on to its next step.
template <typename Polyline>
void expectSameAnswers(const Polyline& kept, const Polyline& fresh, int step)
{
    double end = 0, freshEnd = 0;
    ASSERT_EQ(fresh.getEndParam(freshEnd), kept.getEndParam(end)) << step;
    ASSERT_EQ(freshEnd, end) << step;
    double length = 0;
    fresh.getDistAtParam(freshEnd, length);
    // A stride of 0.37 falls inside the spans (0.37, 0.74, 1.11) and not just on the vertices, so
    // arcs and lines are both tried between their ends.
    for (double t = 0; t <= end; t += 0.37) {
        AcGePoint3d p, q;
        // Both sides start from the same value, so a query that fails on both without writing a
        // result still compares equal.
        double d = -1, e = -1, s = -1, u = -1;
        EXPECT_EQ(fresh.getPointAtParam(t, q), kept.getPointAtParam(t, p)) << step;
        EXPECT_TRUE(p.isEqualTo(q, AcGeTol())) << step << " at " << t;
        EXPECT_EQ(fresh.getDistAtParam(t, e), kept.getDistAtParam(t, d)) << step;
        EXPECT_EQ(e, d) << step << " at " << t;
        // The distance is t's share of the whole length; the lower limit of 1 keeps the division
        // defined when the end parameter is 0.
        const double dist = length * t / std::max(end, 1.0);
        EXPECT_EQ(fresh.getParamAtDist(dist, u), kept.getParamAtDist(dist, s)) << step;
        EXPECT_EQ(u, s) << step << " at " << dist;
    }
}

TEST(PolylineQueryCache, AnswersEqualAFreshPolylineAfterEveryChange)
{
    // The fixed seed repeats the same run of changes, so the step number in a failure message is
    // enough to find the change again.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-50, 50), bulge(-1, 1);
    AcDbPolyline pline;
    // Even vertices start straight spans and odd ones arcs, so both kinds are there from the first
    // step.
    for (unsigned i = 0; i < 6; ++i) pline.addVertexAt(i, AcGePoint2d(coord(rng), coord(rng)), i % 2 ? bulge(rng) : 0);
    for (int step = 0; step < 200; ++step) {
        // Ask first, so that a kept curve exists when the change comes.
        double d = 0;
        pline.getDistAtParam(0.5, d);
        const unsigned n = pline.numVerts();
        switch (rng() % 9) {
            // The index may equal n, which adds the vertex after the last one.
            case 0: pline.addVertexAt(rng() % (n + 1), AcGePoint2d(coord(rng), coord(rng)), bulge(rng)); break;
            case 1:
                // At least two vertices stay, so there is always a span to ask about.
                if (n > 2) pline.removeVertexAt(rng() % n);
                break;
            case 2: pline.setPointAt(rng() % n, AcGePoint2d(coord(rng), coord(rng))); break;
            case 3: pline.setBulgeAt(rng() % n, bulge(rng)); break;
            case 4: pline.setClosed(!pline.isClosed()); break;
            case 5: pline.setElevation(coord(rng)); break;
            case 6: pline.transformBy(AcGeMatrix3d::rotation(bulge(rng), AcGeVector3d::kZAxis)); break;
            case 7: pline.reverseCurve(); break;
            // With z at 1 before normalizing, the normal can neither vanish nor point downward.
            default: pline.setNormal(AcGeVector3d(bulge(rng), bulge(rng), 1).normal()); break;
        }
        expectSameAnswers(pline, *afresh(pline), step);
    }
}

// A 2D polyline's vertices are objects of their own: the kept curve must follow changes made through them,
// through the polyline while it is open for write, and a write cancelled.
class PolylineQueryCache2d : public DbFixture {};

// Reads the vertex objects one by one and makes a new simple polyline from their positions and
// bulges, so the result depends on the vertices as they are now and not on a curve the source
// keeps.
std::unique_ptr<AcDb2dPolyline> afresh2d(const AcDb2dPolyline& from)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    std::unique_ptr<AcDbObjectIterator> it(from.vertexIterator());
    for (it->start(); !it->done(); it->step()) {
        auto* v = AcDb2dVertex::cast(it->entity());
        points.append(v->position());
        bulges.append(v->bulge());
    }
    auto copy = std::make_unique<AcDb2dPolyline>(AcDb::k2dSimplePoly, points, from.elevation(), from.isClosed(), 0.0,
                                                 0.0, &bulges);
    copy->setNormal(from.normal());
    return copy;
}

TEST_F(PolylineQueryCache2d, AnswersEqualAFreshPolylineAfterEveryChange)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-50, 50), bulge(-1, 1);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (int i = 0; i < 6; ++i) {
        points.append(AcGePoint3d(coord(rng), coord(rng), 0));
        bulges.append(i % 2 ? bulge(rng) : 0);
    }
    const AcDbObjectId id = addToModelSpace(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, false, 0, 0, &bulges));
    for (int step = 0; step < 150; ++step) {
        {
            // Checks what the step before left after its close or cancel. The inner scope ends
            // this read before the same object is opened for write below.
            AcDbObjectPointer<AcDb2dPolyline> read(id, AcDb::kForRead);
            ASSERT_EQ(Acad::eOk, read.openStatus());
            expectSameAnswers(*read.object(), *afresh2d(*read.object()), step);
        }
        AcDb2dPolyline* pl = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(pl, id, AcDb::kForWrite));
        double d = 0;
        if (step % 2) pl->getDistAtParam(0.5, d);  // asked while written: the answer must follow the change
        std::vector<AcDb2dVertex*> vertices;
        std::unique_ptr<AcDbObjectIterator> it(pl->vertexIterator());
        // The vertices are gathered so that one can be changed directly: in cases 1 and 2 no
        // setter of the polyline runs, and it still has to notice.
        for (it->start(); !it->done(); it->step()) vertices.push_back(AcDb2dVertex::cast(it->entity()));
        AcDb2dVertex* v = vertices[rng() % vertices.size()];
        switch (rng() % 7) {
            case 0: pl->appendVertex(new AcDb2dVertex(AcGePoint3d(coord(rng), coord(rng), 0), bulge(rng))); break;
            // The new z is the polyline's elevation, which keeps the vertex in the polyline's
            // plane.
            case 1: v->setPosition(AcGePoint3d(coord(rng), coord(rng), pl->elevation())); break;
            case 2: v->setBulge(bulge(rng)); break;
            case 3: pl->isClosed() ? pl->makeOpen() : pl->makeClosed(); break;
            case 4: pl->setElevation(coord(rng)); break;
            case 5: pl->transformBy(AcGeMatrix3d::rotation(bulge(rng), AcGeVector3d::kZAxis)); break;
            default: pl->reverseCurve(); break;
        }
        // These steps (1, 5, 9) are all odd, so the curve was also asked for just before the
        // change, under the same write.
        if (step % 4 == 1) expectSameAnswers(*pl, *afresh2d(*pl), step);
        if (step % 5 == 4)
            pl->cancel();  // the class keeps no copy to go back to: the change stays
        else
            pl->close();
    }
}

}  // namespace
