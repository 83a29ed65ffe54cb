// A lightweight polyline answers its curve queries from a curve it keeps until it changes: after every kind
// of change its answers must be those of a polyline built afresh from the same vertices.
#include "db/AcDbPolylines.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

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

void expectSameAnswers(const AcDbPolyline& kept, const AcDbPolyline& fresh, int step)
{
    double end = 0, freshEnd = 0;
    ASSERT_EQ(fresh.getEndParam(freshEnd), kept.getEndParam(end)) << step;
    ASSERT_EQ(freshEnd, end) << step;
    double length = 0;
    fresh.getDistAtParam(freshEnd, length);
    for (double t = 0; t <= end; t += 0.37) {
        AcGePoint3d p, q;
        double d = -1, e = -1, s = -1, u = -1;
        EXPECT_EQ(fresh.getPointAtParam(t, q), kept.getPointAtParam(t, p)) << step;
        EXPECT_TRUE(p.isEqualTo(q, AcGeTol())) << step << " at " << t;
        EXPECT_EQ(fresh.getDistAtParam(t, e), kept.getDistAtParam(t, d)) << step;
        EXPECT_EQ(e, d) << step << " at " << t;
        const double dist = length * t / std::max(end, 1.0);
        EXPECT_EQ(fresh.getParamAtDist(dist, u), kept.getParamAtDist(dist, s)) << step;
        EXPECT_EQ(u, s) << step << " at " << dist;
    }
}

TEST(PolylineQueryCache, AnswersEqualAFreshPolylineAfterEveryChange)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(-50, 50), bulge(-1, 1);
    AcDbPolyline pline;
    for (unsigned i = 0; i < 6; ++i) pline.addVertexAt(i, AcGePoint2d(coord(rng), coord(rng)), i % 2 ? bulge(rng) : 0);
    for (int step = 0; step < 200; ++step) {
        // Ask first, so that a kept curve exists when the change comes.
        double d = 0;
        pline.getDistAtParam(0.5, d);
        const unsigned n = pline.numVerts();
        switch (rng() % 9) {
            case 0: pline.addVertexAt(rng() % (n + 1), AcGePoint2d(coord(rng), coord(rng)), bulge(rng)); break;
            case 1:
                if (n > 2) pline.removeVertexAt(rng() % n);
                break;
            case 2: pline.setPointAt(rng() % n, AcGePoint2d(coord(rng), coord(rng))); break;
            case 3: pline.setBulgeAt(rng() % n, bulge(rng)); break;
            case 4: pline.setClosed(!pline.isClosed()); break;
            case 5: pline.setElevation(coord(rng)); break;
            case 6: pline.transformBy(AcGeMatrix3d::rotation(bulge(rng), AcGeVector3d::kZAxis)); break;
            case 7: pline.reverseCurve(); break;
            default: pline.setNormal(AcGeVector3d(bulge(rng), bulge(rng), 1).normal()); break;
        }
        expectSameAnswers(pline, *afresh(pline), step);
    }
}

}  // namespace
