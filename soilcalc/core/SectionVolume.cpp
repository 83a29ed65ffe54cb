/*
 * Turns sampled ground and design heights into section areas, and pairs of areas into volumes. The
 * integration interpolates both heights at the two ends of each strip and passes their differences
 * to SplitStripArea, so a strip where ground and design cross adds to both fill and cut. The
 * volume function takes its areas as arguments and does not depend on the integration.
 */
#include "soilcalc/core/SectionVolume.h"

#include <algorithm>
#include <cmath>

#include "soilcalc/core/EarthworkGeometry.h"

int InterpolateSectionHeights(double x, const AcGeDoubleArray& distances, const AcGeDoubleArray& naturals,
                              const AcGeDoubleArray& designs, double& natural, double& design)
{
    // The shortest array limits the samples, so unequal lengths do not read past an end.
    const int n = std::min({distances.length(), naturals.length(), designs.length()});
    if (n == 0) return 0;
    if (std::fabs(x) < 0.0001) {
        natural = naturals[0];
        design = designs[0];
        return 1;
    }
    if (std::fabs(x - distances[n - 1]) < 0.0001) {
        natural = naturals[n - 1];
        design = designs[n - 1];
        return 1;
    }
    for (int i = 1; i < n; ++i) {
        // The first sample beyond x closes the interval that holds it, which relies on the
        // distances ascending.
        if (!(distances[i] > x)) continue;
        const double span = distances[i] - distances[i - 1];
        const double t = span != 0 ? (x - distances[i - 1]) / span : 0;
        natural = naturals[i - 1] + (naturals[i] - naturals[i - 1]) * t;
        design = designs[i - 1] + (designs[i] - designs[i - 1]) * t;
        return 1;
    }
    return 0;
}

int IntegrateSectionAreas(double length, const AcGeDoubleArray& distances, const AcGeDoubleArray& naturals,
                          const AcGeDoubleArray& designs, double& fill, double& cut)
{
    fill = cut = 0;
    int failed = 0;
    auto strip = [&](double from, double to) {
        double n0 = 0, d0 = 0, n1 = 0, d1 = 0;
        if (!InterpolateSectionHeights(from, distances, naturals, designs, n0, d0) ||
            !InterpolateSectionHeights(to, distances, naturals, designs, n1, d1)) {
            // A strip missing either end adds no area, but it is counted so that the caller can
            // tell the totals are incomplete.
            ++failed;
            return;
        }
        double below = 0, above = 0;
        // Natural minus design is negative where ground lies below the design, so the part below
        // zero is fill.
        SplitStripArea(n0 - d0, n1 - d1, to - from, below, above);
        fill += below;
        cut += above;
    };
    double x = 2;
    for (; x < length; x += 2) strip(x - 2, x);
    // The loop stops short of the length, so this also takes a full last strip: length 5 leaves 4
    // to 5, and length 4 leaves 2 to 4.
    if (length - (x - 2) > 0.0001) strip(x - 2, length);
    return failed;
}

double SectionVolume(int formula, double a1, double a2, double spacing)
{
    const double average = (a1 + a2) * spacing / 2;
    // The limit at zero keeps the root defined when the areas differ in sign.
    const double frustum = (a1 + a2 + std::sqrt(std::max(a1 * a2, 0.0))) * spacing / 3;
    if (formula == kAverageEndArea) return average;
    if (formula == kFrustum) return frustum;
    const double a = std::min(a1, a2), b = std::max(a1, a2);
    // Two vanishing areas give no volume and would make the ratio below meaningless.
    if (b <= 0.0001) return 0;
    // Areas 4 and 9 at spacing 6 have ratio 0.44, so the result is the frustum's 38 and not the
    // average's 39.
    return a / b >= 0.6 ? average : frustum;
}

int SectionColumnLength(int count) { return std::max(1, static_cast<int>(std::sqrt(static_cast<double>(count)))); }
