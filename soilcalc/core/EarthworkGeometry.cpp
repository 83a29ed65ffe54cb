/*
 * Works out four small pieces of plane geometry that do not call each other and keep no state
 * between calls; results go back through reference arguments. The first two outputs of areas and
 * range are overwritten on each call, while the pairing of crossings appends to whatever its
 * arrays already hold.
 */
#include "soilcalc/core/EarthworkGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ge/AcGeLine2d.h"

void SplitStripArea(double h1, double h2, double length, double& below, double& above)
{
    below = 0;
    above = 0;
    // A product this far below zero means neither height is zero, so the division by the sum below
    // is sound.
    if (h1 * h2 < -1e-7) {
        // The sign changes inside the strip: two triangles meeting at the zero
        // point.
        const double sum = std::fabs(h1) + std::fabs(h2);
        // Each triangle's base is the length shared out by height: heights 3 and −1 over 8 give
        // bases 6 and 2, hence above 9 and below 1.
        const double a1 = h1 * (std::fabs(h1) * length / sum) * 0.5;
        const double a2 = h2 * (std::fabs(h2) * length / sum) * 0.5;
        if (a1 > 1e-6) {
            above = std::fabs(a1);
            below = std::fabs(a2);
        } else {
            above = std::fabs(a2);
            below = std::fabs(a1);
        }
        return;
    }
    const double a = (h1 + h2) * length * 0.5;
    if (a > 1e-6)
        above = std::fabs(a);
    else
        below = std::fabs(a);
}

bool IntersectLineWithRay(AcGePoint2d p1, AcGePoint2d p2, AcGePoint2d p3, double angle, AcGePoint2d& result)
{
    AcGeLine2d line(p1, p2);
    AcGeLine2d ray(p3, AcGeVector2d(std::cos(angle), std::sin(angle)));
    return line.intersectWith(ray, result);
}

void SquareGridRange(double b, double m, double M, double w, double& start, double& end)
{
    if (b < m) {
        // Whole steps from the base keep the start on the grid and not beyond m: b 0, m 25, w 10
        // gives 20.
        start = b + w * std::trunc((m - b) / w);
        end = M;
    } else if (b <= M) {
        // The extra step puts start before m and end past M even when the distance is a whole
        // number of steps: b 10, m 0, w 5 starts at −5.
        start = b - w * std::trunc((b - m) / w + 1);
        end = b + w * std::trunc((M - b) / w + 1);
    } else {
        end = b - w * std::trunc((b - M) / w);
        start = m;
    }
}

void PairCrossings(AcGePoint3dArray crossings, bool alongX, AcArray<AcGePoint3d>& starts, AcArray<AcGePoint3d>& ends)
{
    const int n = crossings.length();
    // An odd count leaves one crossing without a partner, so nothing is appended.
    if (n <= 0 || n % 2 != 0) return;
    std::vector<AcGePoint3d> sorted(crossings.begin(), crossings.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [alongX](const AcGePoint3d& a, const AcGePoint3d& b) { return alongX ? a.x < b.x : a.y < b.y; });
    for (int i = 0; i + 1 < n; i += 2) {
        starts.append(sorted[i]);
        ends.append(sorted[i + 1]);
    }
}
