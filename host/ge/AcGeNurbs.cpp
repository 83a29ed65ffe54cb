/*
 * Evaluates NURBS curves and builds a non-rational one through given points, both on the same two
 * helpers: findSpan picks the knot interval for a parameter, and basisDerivs fills a table with
 * the p + 1 basis functions that are non-zero there and their derivatives. Evaluation sums control
 * points against that table in homogeneous form and then divides the weight out. Interpolation
 * uses the same table as rows of a linear system whose unknowns are the control points, which
 * solve leaves in the right-hand side. Nothing is kept between calls.
 */
#include "ge/AcGeNurbs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The knot span index i with knots[i] <= t < knots[i+1], clamped to the usable range.
int findSpan(const AcGeDoubleArray& U, int p, int n, double t)
{
    // The spans are half-open, so the end parameter belongs to none; it takes the last one, n.
    // Only the span is clamped, not t, so a parameter outside the range extends the polynomial of
    // the end span.
    if (t >= U[n + 1]) return n;
    if (t <= U[p]) return p;
    int lo = p, hi = n + 1;
    // Keeps U[lo] <= t < U[hi], so with repeated knots the search stops at the last of the equal
    // ones, on a span with length.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (t < U[mid])
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

// Basis functions and their first two derivatives at t (Piegl and Tiller, A2.3).
void basisDerivs(const AcGeDoubleArray& U, int span, int p, double t, double ders[3][8])
{
    // Each row holds p + 1 entries, so p may not exceed 7. In ndu, ndu[r][j] with r <= j is a
    // basis value of degree j, and ndu[j][r] below the diagonal is the knot difference that
    // divided it.
    double ndu[8][8], left[8], right[8], a[2][8];
    ndu[0][0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = t - U[span + 1 - j];
        right[j] = U[span + j] - t;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            // Repeated knots give a zero difference; the quotient then counts as 0.
            const double temp = ndu[j][r] != 0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
    // The caller reads all three rows, and for p = 1 the loop below never reaches the second
    // derivative, so it must already be zero.
    for (int k = 1; k < 3; ++k)
        for (int j = 0; j <= p; ++j) ders[k][j] = 0.0;
    for (int r = 0; r <= p; ++r) {
        // Two rows of a are enough: s1 is the row of the previous derivative order, s2 the one
        // being filled, and they swap after each order.
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        for (int k = 1; k <= std::min(2, p); ++k) {
            double d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = ndu[pk + 1][rk] != 0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
                d = a[s2][0] * ndu[rk][pk];
            }
            // These bounds keep the indices inside ndu. With p = 3, r = 0, k = 2, rk is -2, so j1
            // = 2 and j2 = 1: the loop is empty and only the last term counts.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = (r - 1 <= pk) ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = ndu[pk + 1][rk + j] != 0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = ndu[pk + 1][r] != 0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    // The factors p and p(p - 1) were left out above; for p = 3 they are 3 and 6.
    int r = p;
    for (int k = 1; k <= std::min(2, p); ++k) {
        for (int j = 0; j <= p; ++j) ders[k][j] *= r;
        r *= p - k;
    }
}

// Solves the square system in place (Gaussian elimination with partial pivoting); false when singular.
bool solve(std::vector<std::vector<double>>& A, std::vector<AcGeVector3d>& b)
{
    const int n = int(A.size());
    for (int i = 0; i < n; ++i) {
        int piv = i;
        for (int r = i + 1; r < n; ++r)
            if (std::fabs(A[r][i]) > std::fabs(A[piv][i])) piv = r;
        if (std::fabs(A[piv][i]) < 1e-300) return false;
        std::swap(A[i], A[piv]);
        // The right-hand side must follow its row, as b ends up holding the unknowns in column
        // order.
        std::swap(b[i], b[piv]);
        for (int r = i + 1; r < n; ++r) {
            const double f = A[r][i] / A[i][i];
            if (f == 0) continue;
            for (int c = i; c < n; ++c) A[r][c] -= f * A[i][c];
            b[r] -= b[i] * f;
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        AcGeVector3d s = b[i];
        for (int c = i + 1; c < n; ++c) s -= b[c] * A[i][c];
        b[i] = s / A[i][i];
    }
    return true;
}
}  // namespace

AcGePoint3d acgeEvaluateNurbs(int degree, const AcGeDoubleArray& knots, const AcGePoint3dArray& controlPoints,
                              const AcGeDoubleArray& weights, double t, AcGeVector3d* d1, AcGeVector3d* d2)
{
    const int n = controlPoints.length() - 1, p = degree;
    const int span = findSpan(knots, p, n, t);
    double ders[3][8];
    basisDerivs(knots, span, p, t, ders);
    // Homogeneous derivatives, then the rational quotient rule.
    AcGeVector3d A[3];
    double w[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j <= p; ++j) {
            const int i = span - p + j;
            // Without weights w[0] is 1 and its derivatives vanish, up to rounding, so the
            // quotient below returns the plain spline.
            const double wi = weights.length() ? weights[i] : 1.0;
            A[k] += controlPoints[i].asVector() * (ders[k][j] * wi);
            w[k] += ders[k][j] * wi;
        }
    }
    const AcGeVector3d C = A[0] / w[0];
    const AcGeVector3d C1 = (A[1] - C * w[1]) / w[0];
    if (d1) *d1 = C1;
    // Follows from differentiating A = C w twice: A'' = C'' w + 2 C' w' + C w''. It needs C1 even
    // when d1 was not asked for.
    if (d2) *d2 = (A[2] - C1 * (2 * w[1]) - C * w[2]) / w[0];
    return AcGePoint3d(C.x, C.y, C.z);
}

bool acgeInterpolateNurbs(const AcGePoint3dArray& points, int degree, const AcGeVector3d& startTangent,
                          const AcGeVector3d& endTangent, int& degreeOut, AcGeDoubleArray& knots,
                          AcGePoint3dArray& controlPoints)
{
    const int m = points.length();
    if (m < 2 || degree < 1) return false;
    const bool tangents = !startTangent.isZeroLength() && !endTangent.isZeroLength() && m >= 2;
    const int p = std::min(degree, tangents ? 3 : m - 1);
    std::vector<double> u(m, 0.0);
    double total = 0;
    for (int i = 1; i < m; ++i) total += points[i].distanceTo(points[i - 1]);
    // Written as a negation so that a NaN length is refused too.
    if (!(total > 0)) return false;
    for (int i = 1; i < m; ++i) u[i] = u[i - 1] + points[i].distanceTo(points[i - 1]) / total;
    u[m - 1] = 1.0;
    // Here n is the number of control points, not the last index as in acgeEvaluateNurbs, hence
    // the n - 1 passed to findSpan.
    const int n = tangents ? m + 2 : m;  // control points
    AcGeDoubleArray U;
    for (int i = 0; i <= p; ++i) U.append(0.0);
    if (tangents) {
        // Knots from the averaged parameters, with the derivative conditions' extra freedom at the ends.
        for (int j = 1; j <= n - p - 1; ++j) {
            double s = 0;
            const int first = j - 1;
            for (int i = first; i < first + p - 1 && i < m; ++i) s += u[std::min(i, m - 1)];
            U.append(p > 1 ? s / (p - 1) : u[std::min(j, m - 1)]);
        }
    } else {
        // With p = 2 and parameters 0, 0.25, 0.5, 1 there is one inner knot, (0.25 + 0.5) / 2 =
        // 0.375.
        for (int j = 1; j <= n - p - 1; ++j) {
            double s = 0;
            for (int i = j; i < j + p; ++i) s += u[i];
            U.append(s / p);
        }
    }
    for (int i = 0; i <= p; ++i) U.append(1.0);
    std::vector<std::vector<double>> A(n, std::vector<double>(n, 0.0));
    std::vector<AcGeVector3d> b(n);
    int row = 0;
    auto pointRow = [&](double t, const AcGePoint3d& q) {
        const int span = findSpan(U, p, n - 1, t);
        double ders[3][8];
        basisDerivs(U, span, p, t, ders);
        // Only p + 1 entries are set; the others stay zero from the construction of A.
        for (int j = 0; j <= p; ++j) A[row][span - p + j] = ders[0][j];
        b[row++] = q.asVector();
    };
    auto derivRow = [&](double t, const AcGeVector3d& d) {
        const int span = findSpan(U, p, n - 1, t);
        double ders[3][8];
        basisDerivs(U, span, p, t, ders);
        for (int j = 0; j <= p; ++j) A[row][span - p + j] = ders[1][j];
        b[row++] = d;
    };
    pointRow(0.0, points[0]);
    // Only the tangent's direction is used. The parameter runs from 0 to 1 over the whole chord
    // length, so a derivative of that length matches the curve's average speed.
    if (tangents) derivRow(0.0, startTangent.normal() * total);
    for (int i = 1; i < m - 1; ++i) pointRow(u[i], points[i]);
    if (tangents) derivRow(1.0, endTangent.normal() * total);
    pointRow(1.0, points[m - 1]);
    // Two coinciding neighbours among the inner points share a parameter and give two equal rows,
    // which ends here. The outputs are written only after this, so a failure leaves them
    // untouched.
    if (!solve(A, b)) return false;
    degreeOut = p;
    controlPoints.setLogicalLength(0);
    for (const AcGeVector3d& v : b) controlPoints.append(AcGePoint3d(v.x, v.y, v.z));
    knots = U;
    return true;
}
