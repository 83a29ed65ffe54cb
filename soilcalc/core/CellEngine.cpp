/*
 * Computes cut and fill by splitting a cell along the line where the design and natural surfaces
 * meet; a part's volume is its plan area times the mean difference over its corners, zero points
 * counting as 0. CellVolumes sends four corners to CalcQuadCell and other shapes through
 * TriangulateCell to CalcTriangleCell, then applies the soil factors and adds to the caller's
 * sums. The signs of the differences choose the formula, and SplitFillCut files a part by the sign
 * of its volume. The elevation arrays run parallel to the vertices and need an entry for each of
 * them.
 */
#include "soilcalc/core/CellEngine.h"

#include <algorithm>
#include <cmath>

#include "soilcalc/core/PlanPolygon.h"

namespace {

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

AcGePoint3d Flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0); }

void Differences(const TFWG& cell, AcGeDoubleArray& d)
{
    d.setLogicalLength(cell.vertices.length());
    for (int i = 0; i < d.length(); ++i) d[i] = cell.design[i] - cell.natural[i];
}

// The zero points of a ring or chain, thinned; false (with the error) when fewer than two remain.
bool ThinnedZeroPoints(const AcGePoint3dArray& corners, const AcGeDoubleArray& d, bool closed, AcGePoint3dArray& zp,
                       ZeroLineSink& sink)
{
    // A zero line passing right beside a corner can cross its two edges less than 0.01 apart; the
    // two points then thin to one, and no line can be drawn through it.
    ZeroPoints(corners, d, closed, zp);
    RemoveNearPoints(zp);
    if (zp.length() < 2) {
        sink.ZeroLineError();
        return false;
    }
    return true;
}

// The two halves of a four-corner cell on the diagonal through its corner k, each as a triangle piece.
void DiagonalHalves(const TFWG& cell, int k, TFWG halves[2])
{
    // Both halves start at k and share the diagonal to the opposite corner: k = 1 gives corners 1,
    // 2, 3 and 1, 3, 0. With k on grade, a half can change sign only between its other two
    // corners.
    const int order[2][3] = {{k, (k + 1) % 4, (k + 2) % 4}, {k, (k + 2) % 4, (k + 3) % 4}};
    for (int h = 0; h < 2; ++h) {
        halves[h].regionNumber = cell.regionNumber;
        for (int i : order[h]) {
            halves[h].vertices.append(cell.vertices[i]);
            halves[h].natural.append(cell.natural[i]);
            halves[h].design.append(cell.design[i]);
        }
        halves[h].area =
            HeronArea(Flat(halves[h].vertices[0]), Flat(halves[h].vertices[1]), Flat(halves[h].vertices[2]));
    }
}

// Accumulates, where SplitFillCut replaces; needed when two parts may both hold fill or both hold
// cut.
void Add(CellResult& sum, const CellResult& part)
{
    sum.fillArea += part.fillArea;
    sum.fillVolume += part.fillVolume;
    sum.cutArea += part.cutArea;
    sum.cutVolume += part.cutVolume;
}

TFWG Triangle(const TFWG& cell, int a, int b, int c)
{
    TFWG t;
    t.regionNumber = cell.regionNumber;
    for (int i : {a, b, c}) {
        t.vertices.append(cell.vertices[i]);
        t.natural.append(cell.natural[i]);
        t.design.append(cell.design[i]);
    }
    t.area = HeronArea(Flat(t.vertices[0]), Flat(t.vertices[1]), Flat(t.vertices[2]));
    t.position = TriangleBoxCentre(t.vertices[0], t.vertices[1], t.vertices[2]);
    return t;
}

// The plan corners and differences of points given twice (z the design and the natural elevation).
void CornersOf(const AcGePoint3d* design, const AcGePoint3d* natural, int n, AcGePoint3dArray& corners,
               AcGeDoubleArray& d)
{
    for (int i = 0; i < n; ++i) {
        corners.append(Flat(design[i]));
        d.append(design[i].z - natural[i].z);
    }
}

}  // namespace

double HeronArea(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    const double x = a.distanceTo(b), y = b.distanceTo(c), z = c.distanceTo(a);
    const double s = (x + y + z) / 2;
    // For three points nearly in line, rounding can push q slightly below 0; the test below then
    // gives area 0 instead of NaN. Sides 3, 4, 5 give s = 6, q = 36 and area 6.
    const double q = s * (s - x) * (s - y) * (s - z);
    return q > 0 ? std::sqrt(q) : 0;
}

void SplitFillCut(double area, double volume, CellResult& result)
{
    // Two parts of one result may be filed in turn only when their signs differ, or the second
    // overwrites the first. A volume of 0 goes to the cut pair, so a piece wholly on grade counts
    // as cut area.
    if (volume > 0) {
        result.fillArea = area;
        result.fillVolume = volume;
    } else {
        result.cutArea = area;
        result.cutVolume = volume;
    }
}

void ApplySoilFactors(double& fill, double& cut, double looseFactor, double compactFactor)
{
    cut *= looseFactor;
    fill *= compactFactor;
}

void RemoveNearPoints(AcGePoint3dArray& points)
{
    if (points.length() < 2) return;
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i) {
        bool near = false;
        // Looking at later points alone settles which of a near pair goes: of points at 0, 0.006
        // and 0.012 along a line the first two are dropped, though the first and the last are more
        // than 0.01 apart.
        for (int j = i + 1; j < points.length() && !near; ++j) near = points[i].distanceTo(points[j]) < 0.01;
        if (!near) kept.append(points[i]);
    }
    points = kept;
}

void ZeroPoints(const AcGePoint3dArray& corners, const AcGeDoubleArray& d, bool closed, AcGePoint3dArray& points)
{
    points.removeAll();
    const int n = corners.length();
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < n; ++i) {
        // A corner on grade is entered once, here: its sign of 0 makes the product below 0 for
        // both its edges. The last corner of an open chain is still tested, but no edge follows
        // it.
        if (d[i] == 0) points.append(Flat(corners[i]));
        if (i >= edges) continue;
        const int j = (i + 1) % n;
        if (Sign(d[i]) * Sign(d[j]) < 0) {
            // Opposite signs keep the divisor away from 0 and t between 0 and 1: differences 1 and
            // −3 give t = 1 / 4, a quarter of the way from corner i.
            const double t = d[i] / (d[i] - d[j]);
            points.append(Flat(corners[i] + (corners[j] - corners[i]) * t));
        }
    }
}

void CalcCornerTriangle(const AcGePoint3d design[3], const AcGePoint3d natural[3], double& area, double& volume,
                        ZeroLineSink& sink)
{
    area = 0;
    volume = 0;
    AcGePoint3dArray corners;
    AcGeDoubleArray d;
    CornersOf(design, natural, 3, corners, d);
    AcGePoint3dArray zp;
    // Taken as an open chain, because the side from point 2 back to point 0 is a diagonal of the
    // saddle cell and not one of its edges.
    if (!ThinnedZeroPoints(corners, d, false, zp, sink)) return;
    sink.ZeroLine(zp[0], zp[1]);
    area = HeronArea(corners[1], zp[0], zp[1]);
    // The difference is d[1] at the cut-off corner and 0 at both zero points, so the mean is d[1]
    // / 3: area 2 with d[1] = 1.5 gives volume 1.
    volume = area * d[1] / 3;
}

int CalcPairSideArea(const AcGePoint3d natural[4], const AcGePoint3d design[4], int side, double& area,
                     ZeroLineSink& sink)
{
    area = 0;
    AcGePoint3dArray corners;
    AcGeDoubleArray d;
    CornersOf(design, natural, 4, corners, d);
    AcGePoint3dArray zp;
    if (!ThinnedZeroPoints(corners, d, true, zp, sink)) return 0;
    sink.ZeroLine(zp[0], zp[1]);
    const AcGePoint3d p0 = corners[0], pb = corners[side == 0 ? 1 : 3];
    AcGePoint3d z0 = zp[0], z1 = zp[1];
    // P0, Pb, zp1, zp0 must follow each other around the quadrilateral: its diagonals then cross.
    if (!plan::SegmentsMeet(p0, z1, pb, z0)) std::swap(z0, z1);
    // Two triangles on the diagonal P0–z1. On a unit square with differences 2, 2, −2, −2 and side
    // 0, the zero points come as edge 1–2, then edge 3–0, are swapped, and give 0.25 + 0.25 = 0.5.
    area = HeronArea(p0, z0, z1) + HeronArea(p0, pb, z1);
    return 1;
}

int CalcAverageCell(const TFWG& piece, CellResult& result)
{
    const int n = piece.vertices.length();
    if (n == 0) return 1;
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += piece.design[i] - piece.natural[i];
    // Fill and cut inside the piece cancel, since no zero line is sought: area 10 with differences
    // 2, 1, 1, −1, −1 gives fill 10 · 2 / 5 = 4 and no cut.
    SplitFillCut(piece.area, piece.area * sum / n, result);
    return 1;
}

int CalcQuadCell(const TFWG& cell, CellResult& result, ZeroLineSink& sink)
{
    result = CellResult();
    if (cell.vertices.length() != 4) return CalcAverageCell(cell, result);
    AcGeDoubleArray d;
    Differences(cell, d);
    const double A = cell.area;
    int s[4];
    bool allNonNegative = true, allNonPositive = true, anyZero = false;
    for (int i = 0; i < 4; ++i) {
        s[i] = Sign(d[i]);
        allNonNegative = allNonNegative && s[i] >= 0;
        allNonPositive = allNonPositive && s[i] <= 0;
        anyZero = anyZero || s[i] == 0;
    }
    AcGePoint3d c[4];
    for (int i = 0; i < 4; ++i) c[i] = Flat(cell.vertices[i]);

    // Without opposite signs there is nothing to split. No zero line is reported here, even when a
    // whole edge is on grade.
    if (allNonNegative || allNonPositive) {
        SplitFillCut(A, A * (d[0] + d[1] + d[2] + d[3]) / 4, result);
        return 1;
    }
    // The signs are mixed, so d[1] and d[3] are opposite and the two triangles file into different
    // pairs. This comes before the anyZero branch, where both halves would report the same
    // diagonal as their zero line.
    if (s[0] == 0 && s[2] == 0) {
        sink.ZeroLine(c[0], c[2]);
        const double w1 = HeronArea(c[0], c[1], c[2]), w2 = HeronArea(c[0], c[2], c[3]);
        SplitFillCut(w1, w1 * d[1] / 3, result);
        SplitFillCut(w2, w2 * d[3] / 3, result);
        return 1;
    }
    if (s[1] == 0 && s[3] == 0) {
        sink.ZeroLine(c[1], c[3]);
        const double w1 = HeronArea(c[0], c[1], c[3]), w2 = HeronArea(c[1], c[2], c[3]);
        SplitFillCut(w1, w1 * d[0] / 3, result);
        SplitFillCut(w2, w2 * d[2] / 3, result);
        return 1;
    }
    if (anyZero) {
        // A corner on grade beside corners of both signs: the two triangles on the diagonal through it.
        int k = 0;
        while (s[k] != 0) ++k;
        TFWG halves[2];
        DiagonalHalves(cell, k, halves);
        for (const TFWG& half : halves) {
            CellResult part;
            CalcTriangleCell(half, part, sink);
            Add(result, part);
        }
        return 1;
    }
    // No difference is 0 from here on, so a negative product means one or three corners below
    // grade: one corner stands against the other three.
    if (s[0] * s[1] * s[2] * s[3] < 0) {
        AcGePoint3dArray corners;
        for (const AcGePoint3d& p : c) corners.append(p);
        AcGePoint3dArray zp;
        if (!ThinnedZeroPoints(corners, d, true, zp, sink)) return 0;
        sink.ZeroLine(zp[0], zp[1]);
        // k becomes the corner whose sign differs; it stays 0 when corners 1, 2 and 3 agree.
        int k = 0;
        if (s[0] == s[1] && s[1] == s[2])
            k = 3;
        else if (s[0] == s[1] && s[1] == s[3])
            k = 2;
        else if (s[0] == s[2] && s[2] == s[3])
            k = 1;
        const double t = HeronArea(c[k], zp[0], zp[1]);
        SplitFillCut(t, t * d[k] / 3, result);
        // The rest is a pentagon of three corners and two zero points, hence the 5. A 4 × 4 square
        // with differences 3, −1, −1, −1 has t = 4.5 and fill 4.5; the rest gives 11.5 · −3 / 5 =
        // −6.9.
        const double others = d[0] + d[1] + d[2] + d[3] - d[k];
        SplitFillCut(A - t, (A - t) * others / 5, result);
        return 1;
    }
    AcGePoint3d design[4], natural[4];
    for (int i = 0; i < 4; ++i) {
        design[i] = AcGePoint3d(c[i].x, c[i].y, cell.design[i]);
        natural[i] = AcGePoint3d(c[i].x, c[i].y, cell.natural[i]);
    }
    if (s[0] == s[2] && s[1] == s[3]) {
        // Saddle: the two fill corners are cut off, the two cut corners share the rest.
        const int tri[2][3] = {{0, 1, 2}, {0, 3, 2}};
        const int alt[2][3] = {{1, 2, 3}, {1, 0, 3}};
        // The middle index is the corner cut off. With d[0] < 0 the fill corners are 1 and 3, as
        // in tri; otherwise they are 2 and 0, as in alt.
        const auto& order = d[0] < 0 ? tri : alt;
        double area = 0, volume = 0;
        for (const auto& o : order) {
            AcGePoint3d dp[3] = {design[o[0]], design[o[1]], design[o[2]]};
            AcGePoint3d np[3] = {natural[o[0]], natural[o[1]], natural[o[2]]};
            double ta = 0, tv = 0;
            CalcCornerTriangle(dp, np, ta, tv, sink);
            area += ta;
            volume += tv;
        }
        SplitFillCut(area, volume, result);
        // The cut corners a and b and four zero points make a hexagon, hence the 6. A 2 × 2 square
        // with differences −1, 1, −1, 1 gives area 1 and fill 1/3, then 3 · −2 / 6 = −1.
        const int a = order[0][0], b = order[0][2];
        SplitFillCut(A - area, (A - area) * (d[a] + d[b]) / 6, result);
        return 1;
    }
    // Two corners of either sign are left, side by side: corner 0 pairs with corner 1 (side 0) or
    // with corner 3 (side 1).
    const int side = (s[0] == s[1] && s[2] == s[3]) ? 0 : 1;
    double S = 0;
    if (!CalcPairSideArea(natural, design, side, S, sink)) return 0;
    const int partner = side == 0 ? 1 : 3;
    const double near = d[0] + d[partner];
    SplitFillCut(S, S * near / 4, result);
    SplitFillCut(A - S, (A - S) * (d[0] + d[1] + d[2] + d[3] - near) / 4, result);
    return 1;
}

int CalcTriangleCell(const TFWG& piece, CellResult& result, ZeroLineSink& sink)
{
    if (piece.vertices.length() != 3) return 1;
    AcGeDoubleArray d;
    Differences(piece, d);
    AcGePoint3d c[3];
    AcGePoint3dArray corners;
    for (int i = 0; i < 3; ++i) {
        c[i] = Flat(piece.vertices[i]);
        corners.append(c[i]);
    }
    AcGePoint3dArray zp;
    ZeroPoints(corners, d, true, zp);
    // Comes before the sign test, so an edge on grade is reported even when the third corner makes
    // the triangle all fill or all cut. Three corners on grade give three points and no line.
    if (zp.length() == 2) sink.ZeroLine(zp[0], zp[1]);
    const int s0 = Sign(d[0]), s1 = Sign(d[1]), s2 = Sign(d[2]);
    const double A = piece.area;
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) {
        SplitFillCut(A, A * (d[0] + d[1] + d[2]) / 3, result);
        return 1;
    }
    // A mixed triangle without its two zero points has no corner triangle: it adds nothing.
    if (zp.length() < 2) return 1;
    // k is the corner to cut off, alone on its side of the zero line. With corner 0 on grade the
    // line runs from it to edge 1–2 and k is 1; with corner 1 or 2 on grade k stays 0.
    int k = 0;
    if (s0 == s1)
        k = 2;
    else if (s0 == s2 || s0 == 0)
        k = 1;
    const double t = HeronArea(c[k], zp[0], zp[1]);
    SplitFillCut(t, t * d[k] / 3, result);
    // The rest is a quadrilateral (two corners, two zero points), or a triangle when a zero point is a
    // corner on grade: the mean over its corners.
    const int restCorners = (s0 == 0 || s1 == 0 || s2 == 0) ? 3 : 4;
    // Area 8 with differences 3, −1, −1 has t = 4.5 and fill 4.5; the rest gives 3.5 · −2 / 4 =
    // −1.75.
    SplitFillCut(A - t, (A - t) * (d[0] + d[1] + d[2] - d[k]) / restCorners, result);
    return 1;
}

AcGePoint3d TriangleBoxCentre(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    const double x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const double y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    return AcGePoint3d((x0 + x1) / 2, (y0 + y1) / 2, a.z);
}

void TriangulateCell(const TFWG& cell, AcArray<TFWG>& triangles)
{
    TFWG rest = cell;
    const int n0 = rest.vertices.length();
    // A ring may repeat its first vertex at the end, which would make an edge of no length; the
    // repeat goes, with its elevations where those arrays are as long as the vertices.
    if (n0 > 1 && rest.vertices[n0 - 1].distanceTo(rest.vertices[0]) < 0.0001) {
        rest.vertices.removeLast();
        if (rest.natural.length() == n0) rest.natural.removeLast();
        if (rest.design.length() == n0) rest.design.removeLast();
    }
    while (rest.vertices.length() > 3) {
        const int n = rest.vertices.length();
        int ear = plan::FindDiagonalEar(rest.vertices);
        if (ear < 0) ear = plan::FindConvexEar(rest.vertices);
        // Stopping keeps the triangles cut so far; the polygon still in rest adds no volume.
        if (ear < 0) return;  // nothing but degenerate corners left
        // Copied out before the removal below, which shifts the later indices. One corner goes in
        // a round, so five corners end as three triangles.
        triangles.append(Triangle(rest, ear, (ear + 1) % n, (ear + 2) % n));
        const int middle = (ear + 1) % n;
        rest.vertices.removeAt(middle);
        rest.natural.removeAt(middle);
        rest.design.removeAt(middle);
    }
    if (rest.vertices.length() == 3) triangles.append(Triangle(rest, 0, 1, 2));
}

void CellVolumes(const TFWG& cell, double looseFactor, double compactFactor, double& fill, double& cut,
                 ZeroLineSink& sink)
{
    if (cell.vertices.length() == 4) {
        CellResult r;
        CalcQuadCell(cell, r, sink);
        // The factors act on this cell's own volumes before they join the sums; applied to fill
        // and cut they would scale earlier cells again. A cell whose zero line was not found adds
        // 0.
        ApplySoilFactors(r.fillVolume, r.cutVolume, looseFactor, compactFactor);
        fill += r.fillVolume;
        cut += r.cutVolume;
        return;
    }
    AcArray<TFWG> triangles;
    TriangulateCell(cell, triangles);
    for (int i = 0; i < triangles.length(); ++i) {
        CellResult r;
        CalcTriangleCell(triangles[i], r, sink);
        ApplySoilFactors(r.fillVolume, r.cutVolume, looseFactor, compactFactor);
        fill += r.fillVolume;
        cut += r.cutVolume;
    }
}
