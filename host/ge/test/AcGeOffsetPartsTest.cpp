#include "ge/internal/AcGeOffsetCheck.h"
#include "ge/hostonly/AcGeSegTree.h"
#include "ge/AcGeConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {


// A wavy outline round a circle (or an open stretch of one) that does not cross itself: random wave depths up
// to two vertex spacings, small bulges, repeated vertices, so that offsets by more than a segment's length
// cross themselves by the hundred.
AcGeBulgePolyline wavyOutline(std::mt19937& rng, int n, bool closed)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double span = closed ? 2 * AcGe::kPi : AcGe::kPi * (0.5 + u(rng));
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

// A ring of radial teeth (every other vertex a spike of a random depth of several vertex spacings, random
// bulges on some teeth): offsets by more than a spacing meet the round joins of the neighbouring spikes.
AcGeBulgePolyline combRing(std::mt19937& rng, int n, bool closed)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double span = closed ? 2 * AcGe::kPi : AcGe::kPi * (0.5 + u(rng));
    const double spacing = 100 * span / n, depth = spacing * (2 + 12 * u(rng));
    AcGeBulgePolyline pl;
    for (int i = 0; i < n; ++i) {
        const double a = span * i / n, r = 100 + (i % 2 ? depth * (0.5 + 0.5 * u(rng)) : 0.0);
        pl.append(AcGePoint2d(r * std::cos(a), r * std::sin(a)), u(rng) < 0.3 ? 0.2 * u(rng) - 0.1 : 0.0);
    }
    pl.closed = closed;
    return pl;
}

// Two squares with toothed sides, one ring touching itself at the corner they share.
AcGeBulgePolyline touchingSquares(std::mt19937& rng, int teethPerSide)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double corners[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    const double tooth = (0.2 + 0.6 * u(rng)) * 100.0 / teethPerSide;
    AcGeBulgePolyline pl;
    for (int c = 0; c < 8; ++c) {
        const AcGePoint2d a(100 * corners[c][0], 100 * corners[c][1]);
        const AcGePoint2d b(100 * corners[(c + 1) % 8][0], 100 * corners[(c + 1) % 8][1]);
        const AcGeVector2d step = (b - a) / (2.0 * teethPerSide), out(step.y, -step.x);
        for (int k = 0; k < 2 * teethPerSide; ++k) {
            const AcGePoint2d p = a + step * k;
            // Teeth stand outwards (to the right of the counter-clockwise sides), the corners stay where they are.
            pl.append(k % 2 ? p + out.normal() * tooth : p, u(rng) < 0.2 ? 0.1 : 0.0);
        }
    }
    pl.closed = true;
    return pl;
}

// Whether every point sampled along the curves lies at least |d| from the source, short of twice the margin the
// offset allows its own distance checks (10³ of its point tolerance, 10⁻⁹ of the larger of the curve's size
// and |d|).
bool keepsTheDistance(const AcGeBulgePolyline& source, const std::vector<AcGeBulgePolyline>& curves, double d)
{
    AcGePoint2d lo, hi;
    source.getExtents(lo, hi);
    const double margin = 2e3 * 1e-9 * std::max({1.0, hi.x - lo.x, hi.y - lo.y, std::fabs(d)});
    const AcGeSegTree tree(source);
    for (const AcGeBulgePolyline& c : curves)
        for (int i = 0; i < c.numSegs(); ++i)
            for (int k = 0; k <= 16; ++k) {
                double at = 0.0;
                tree.closestParam(source, c.seg(i).pointAt(k / 16.0), &at);
                if (at < std::fabs(d) - margin) return false;
            }
    return true;
}

// Leaving out the parts of the raw offset that lie wholly nearer the source than the distance (by the halving
// and by the discs about the neighbouring vertices) changes nothing: over random wavy and toothed rings, open
// stretches and a ring touching itself, offsets by a fraction of a spacing up to many spacings on both sides
// keep the distance and give the curves that cutting at every crossing gives. The teeth's bulges bend the end
// tangents of some sharp teeth past each other (the corner's side must be read along the chords), and make many
// of these outlines cross themselves, so that the other side's offsets bound the neighbourhood too.
TEST(AcGeOffsetParts, OffsetsEqualThoseCutAtEveryCrossing)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int compared = 0, pieces = 0;
    for (int round = 0; round < 200; ++round) {
        const int kind = round % 5, n = 40 + int(u(rng) * 600);
        const bool closed = round % 4 != 3;
        AcGeBulgePolyline source;
        double spacing = 2 * AcGe::kPi * 100 / n;
        if (kind < 2) {
            source = wavyOutline(rng, n, closed);
        } else if (kind < 4) {
            source = combRing(rng, n, closed);
        } else {
            const int teeth = 4 + int(u(rng) * 30);
            source = touchingSquares(rng, teeth);
            spacing = 50.0 / teeth;
        }
        const double d = (u(rng) < 0.5 ? -1 : 1) * spacing * (0.3 + 12 * u(rng));
        std::vector<AcGeBulgePolyline> plain, fast;
        ASSERT_EQ(acgeOffsetPolylineCuttingEveryCrossing(source, d, plain), AcGeOffsetStatus::kOk);
        ASSERT_EQ(acgeOffsetPolyline(source, d, fast), AcGeOffsetStatus::kOk);
        EXPECT_TRUE(keepsTheDistance(source, fast, d)) << "round " << round << " d " << d;
        if (!keepsTheDistance(source, plain, d)) continue;
        ASSERT_EQ(plain.size(), fast.size()) << "round " << round << " d " << d;
        for (const AcGeBulgePolyline& c : fast) {
            bool found = false;
            for (const AcGeBulgePolyline& p : plain) found = found || sameCurve(p, c, 1e-9);
            EXPECT_TRUE(found) << "round " << round << " d " << d << ": a curve of " << c.numVerts() << " vertices";
        }
        ++compared;
        pieces += int(fast.size());
    }
    EXPECT_GT(compared, 195);
    EXPECT_GT(pieces, compared);  // some offsets split into several curves
}

}  // namespace
