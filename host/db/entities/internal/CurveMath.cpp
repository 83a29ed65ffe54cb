/*
 * Supplies the numeric work that curve code calls with a speed, cost or point function of its own.
 * Lengths go from arcLength through adaptive to gauss, and paramAtLength inverts them by calling
 * arcLength again for each trial parameter. Closest points go through minimise, which closestAlong
 * feeds with the distance to a line. The functions keep no state; only onCurveTol reads a global,
 * the tolerance.
 */
#include "db/entities/internal/CurveMath.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace hostdb::curve {

bool usable(double v) { return std::isfinite(v) && std::fabs(v) < kHuge; }
bool usable(const AcGePoint3d& p) { return usable(p.x) && usable(p.y) && usable(p.z); }
bool usable(const AcGeVector3d& v) { return usable(v.x) && usable(v.y) && usable(v.z); }

double magnitude(const AcGePoint3d& p) { return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}); }

// At coordinates of 1e6 the rounding term is about 1.4e-8, and it takes over only where the global
// tolerance is smaller.
double onCurveTol(double mag) { return std::max(AcGeContext::gTol.equalPoint(), 64.0 * DBL_EPSILON * mag); }

namespace {
// 8-point Gauss-Legendre nodes and weights on [-1, 1].
const double kNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                          0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
const double kWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                            0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

double gauss(const std::function<double(double)>& f, double a, double b)
{
    const double h = (b - a) / 2, m = (a + b) / 2;
    double s = 0;
    for (int i = 0; i < 8; ++i) s += kWeights[i] * f(m + h * kNodes[i]);
    return s * h;
}

// Compares the estimate for the whole interval with the sum over its halves and splits further
// until they agree. Each half's value is handed down as the next `whole`, so it is not integrated
// twice. The depth bounds the recursion where rounding or a kink keeps the two from agreeing; the
// finer sum is then returned as it stands.
double adaptive(const std::function<double(double)>& f, double a, double b, double whole, int depth)
{
    const double m = (a + b) / 2;
    const double left = gauss(f, a, m), right = gauss(f, m, b);
    if (depth <= 0 || std::fabs(left + right - whole) <= 1e-13 * std::max(1.0, std::fabs(whole))) return left + right;
    return adaptive(f, a, m, left, depth - 1) + adaptive(f, m, b, right, depth - 1);
}
}  // namespace

double arcLength(const std::function<double(double)>& speed, double a, double b)
{
    // Written as a negation so that a NaN end also gives 0.
    if (!(b > a)) return 0.0;
    return adaptive(speed, a, b, gauss(speed, a, b), 18);
}

double paramAtLength(const std::function<double(double)>& speed, double a, double b, double dist, double total)
{
    // These two exits also guarantee total > 0 for the division below.
    if (dist <= 0) return a;
    if (dist >= total) return b;
    double lo = a, hi = b;
    // The first guess assumes constant speed: on [0, 5] with total 10, a dist of 4 starts at t =
    // 2, which is already the answer if the speed is 2 throughout.
    double t = a + (b - a) * dist / total;
    for (int i = 0; i < 100; ++i) {
        const double s = arcLength(speed, a, t) - dist;
        if (std::fabs(s) <= 1e-12 * std::max(1.0, total)) break;
        if (s > 0)
            hi = t;
        else
            lo = t;
        const double v = speed(t);
        // Speed is the derivative of length, so this is a Newton step. A zero speed, or a step
        // that leaves the bracket (lo, hi), falls back to halving it, so the search cannot run
        // away.
        double next = v > 0 ? t - s / v : (lo + hi) / 2;
        if (!(next > lo && next < hi)) next = (lo + hi) / 2;
        t = next;
    }
    return t;
}

// The samples must be fine enough for the lowest one to lie beside the true minimum, because only
// its two neighbouring cells are refined. On [0, 8] with n = 8 and the best sample at 3, the
// search goes on in [2, 4].
double minimise(const std::function<double(double)>& cost, double a, double b, int n)
{
    n = std::max(n, 8);
    int best = 0;
    double bestCost = cost(a);
    for (int i = 1; i <= n; ++i) {
        const double c = cost(a + (b - a) * i / n);
        if (c < bestCost) {
            bestCost = c;
            best = i;
        }
    }
    double lo = a + (b - a) * std::max(best - 1, 0) / n;
    double hi = a + (b - a) * std::min(best + 1, n) / n;
    // This g satisfies g * g = 1 - g, so the inner point that survives a cut lands where the other
    // one is needed, and each round costs one new evaluation.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    double f1 = cost(x1), f2 = cost(x2);
    for (int i = 0; i < 200 && hi - lo > 1e-15 * std::max(1.0, std::fabs(hi)); ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = cost(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = cost(x2);
        }
    }
    const double t = (lo + hi) / 2;
    // The ends of the range compete too (the minimum may sit there).
    double result = t, rc = cost(t);
    if (cost(a) < rc) {
        result = a;
        rc = cost(a);
    }
    if (cost(b) < rc) result = b;
    return result;
}

void ocsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis)
{
    const AcGeVector3d n = normal.normal();
    xAxis = AcGeMatrix3d::arbitraryXAxis(n);
    yAxis = n.crossProduct(xAxis).normal();
}

double normalizeAngle(double a)
{
    a = std::fmod(a, 2 * AcGe::kPi);
    if (a < 0) a += 2 * AcGe::kPi;
    // Adding 2pi to a tiny negative angle can round to 2pi itself, which has to become 0 to keep
    // the range half open.
    return a >= 2 * AcGe::kPi ? 0.0 : a;
}

double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& dir)
{
    AcGeVector3d x, y;
    ocsAxes(normal, x, y);
    return normalizeAngle(std::atan2(dir.dotProduct(y), dir.dotProduct(x)));
}

AcGePoint3d closestAlong(const std::function<AcGePoint3d(double)>& eval, double a, double b, int n,
                         const AcGePoint3d& given, const AcGeVector3d& dir)
{
    const AcGeVector3d u = dir.normal();
    auto cost = [&](double t) {
        const AcGeVector3d d = eval(t) - given;
        // Taking away the part along u leaves the offset from the line, which runs both ways from
        // the given point. Its squared length has its minimum at the same t as the distance.
        return (d - u * d.dotProduct(u)).lengthSqrd();
    };
    return eval(minimise(cost, a, b, n));
}

}  // namespace hostdb::curve
