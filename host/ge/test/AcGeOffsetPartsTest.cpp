#include "ge/internal/AcGeOffsetCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const double kPi = 3.14159265358979323846;

// A wavy outline round a circle (or an open stretch of one) that does not cross itself: random wave depths up
// to two vertex spacings, small bulges, repeated vertices, so that offsets by more than a segment's length
// cross themselves by the hundred.
AcGeBulgePolyline wavyOutline(std::mt19937& rng, int n, bool closed)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double span = closed ? 2 * kPi : kPi * (0.5 + u(rng));
    const double depth = (0.1 + 2 * u(rng)) * 100 * span / n;
    AcGeBulgePolyline pl;
    for (int i = 0; i < n; ++i) {
        const double a = span * i / n, r = 100 + (i % 2 ? depth : -depth) * u(rng);
        const double bulge = u(rng) < 0.4 ? 0.3 * u(rng) - 0.15 : 0.0;
        pl.append(AcGePoint2d(r * std::cos(a), r * std::sin(a)), bulge);
        if (u(rng) < 0.02) pl.append(AcGePoint2d(r * std::cos(a), r * std::sin(a)), 0.0);
    }
    pl.closed = closed;
    return pl;
}

// Whether b is a, a closed one possibly starting at another vertex (the cutting may start it elsewhere).
bool sameCurve(const AcGeBulgePolyline& a, const AcGeBulgePolyline& b, double tol)
{
    const int n = a.numVerts();
    if (b.numVerts() != n || a.closed != b.closed) return false;
    for (int shift = 0; shift < (a.closed ? n : 1); ++shift) {
        bool same = true;
        for (int i = 0; i < n && same; ++i) {
            const int j = (i + shift) % n;
            same = a.points[i].distanceTo(b.points[j]) <= tol && std::fabs(a.bulgeAt(i) - b.bulgeAt(j)) <= tol;
        }
        if (same) return true;
    }
    return false;
}

// Leaving out the parts of the raw offset that lie wholly nearer the source than the distance changes
// nothing: over random wavy rings and open stretches, offsets by a fraction of a segment up to many segments
// on both sides give the curves that cutting at every crossing gives.
TEST(AcGeOffsetParts, OffsetsEqualThoseCutAtEveryCrossing)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int compared = 0, pieces = 0;
    for (int round = 0; round < 80; ++round) {
        const int n = 40 + int(u(rng) * 700);
        const AcGeBulgePolyline source = wavyOutline(rng, n, round % 4 != 3);
        const double spacing = 2 * kPi * 100 / n;
        const double d = (u(rng) < 0.5 ? -1 : 1) * spacing * (0.3 + 12 * u(rng));
        std::vector<AcGeBulgePolyline> plain, fast;
        ASSERT_EQ(acgeOffsetPolylineCuttingEveryCrossing(source, d, plain), AcGeOffsetStatus::kOk);
        ASSERT_EQ(acgeOffsetPolyline(source, d, fast), AcGeOffsetStatus::kOk);
        ASSERT_EQ(plain.size(), fast.size()) << "round " << round << " d " << d;
        for (const AcGeBulgePolyline& c : fast) {
            bool found = false;
            for (const AcGeBulgePolyline& p : plain) found = found || sameCurve(p, c, 1e-9);
            EXPECT_TRUE(found) << "round " << round << " d " << d << ": a curve of " << c.numVerts() << " vertices";
        }
        ++compared;
        pieces += int(fast.size());
    }
    EXPECT_EQ(compared, 80);
    EXPECT_GT(pieces, 80);  // some offsets split into several curves
}

}  // namespace
