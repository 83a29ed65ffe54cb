/*
 * Implements transform algebra for space and for the plane: products, inverses, comparisons, and
 * factories for moves, turns, scales, mirrors and changes of axes. Points are column vectors, so
 * the right factor of a product acts first, and the factories with a centre read from right to
 * left: centre to origin, act, move back. Axis vectors fill the columns and the origin fills the
 * last one; the plane and alignment functions rest on that layout through setCoordSystem(). New
 * matrices start as the identity, so factories write only what differs.
 */
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cstring>

#include "ge/AcGeMatrix2d.h"

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
    // The result is built apart from both operands, so m may be this same matrix and callers may
    // assign the product back over an operand.
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += entry[r][k] * m.entry[k][c];
            out.entry[r][c] = sum;
        }
    return out;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    // Gauss-Jordan with partial pivoting; a singular matrix gives itself back unchanged.
    double a[4][8];
    // The work array holds this matrix on the left and the identity on the right; the row steps
    // that turn the left half into the identity turn the right half into the inverse.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? entry[r][c] : (c - 4 == r ? 1.0 : 0.0);
    for (int col = 0; col < 4; ++col) {
        // Takes the largest entry on or below the diagonal. A zero on the diagonal would otherwise
        // stop a matrix that can be inverted, and a small divisor would magnify rounding.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
        if (std::fabs(a[pivot][col]) < 1e-300) return *this;
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        // Copied first, because the loop overwrites a[col][col] with 1 while later columns still
        // need the old value; f below is copied for the same reason.
        double d = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= d;
        for (int r = 0; r < 4; ++r)
            if (r != col && a[r][col] != 0.0) {
                double f = a[r][col];
                for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
            }
    }
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.entry[r][c] = a[r][c + 4];
    return out;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const
{
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.entry[r][c] = entry[c][r];
    return out;
}

double AcGeMatrix3d::det() const
{
    const double(*m)[4] = entry;
    double d = 0.0;
    // Expands along row 0. The minor leaves out that row and column c, and j advances only on kept
    // columns: for c = 1, columns 0, 2 and 3 land in 0, 1 and 2.
    for (int c = 0; c < 4; ++c) {
        double minor[3][3];
        for (int r = 1; r < 4; ++r)
            for (int k = 0, j = 0; k < 4; ++k)
                if (k != c) minor[r - 1][j++] = m[r][k];
        double d3 = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                    minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                    minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        d += (c % 2 ? -1.0 : 1.0) * m[0][c] * d3;
    }
    return d;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const { return std::fabs(det()) <= tol.equalVector(); }

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
    return true;
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    AcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
    AcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
    AcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
    double lx = x.length(), ly = y.length(), lz = z.length();
    // The allowance grows with the longest axis but never falls below 1e-9.
    double eps = 1e-9 * std::max({lx, ly, lz, 1.0});
    // A dot product carries both axis lengths, so the limit is multiplied by one of them. At scale
    // 1000, eps is 1e-6 and the limit 1e-3, which is a cosine of 1e-9. Mirrored axes pass too, as
    // handedness is not tested.
    return std::fabs(lx - ly) <= eps && std::fabs(lx - lz) <= eps && std::fabs(x.dotProduct(y)) <= eps * lx &&
           std::fabs(y.dotProduct(z)) <= eps * ly && std::fabs(x.dotProduct(z)) <= eps * lx;
}

double AcGeMatrix3d::scale() const
{
    double best = 0.0;
    // Column lengths are unaffected by rotation and lose the sign: factors 2, 3 and -4 give 4.
    for (int c = 0; c < 3; ++c) best = std::max(best, AcGeVector3d(entry[0][c], entry[1][c], entry[2][c]).length());
    return best;
}

// Largest absolute entry of all sixteen, translation included, so a far move raises it even when
// nothing is scaled.
double AcGeMatrix3d::norm() const
{
    double best = 0.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) best = std::max(best, std::fabs(entry[r][c]));
    return best;
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v)
{
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y,
                                           const AcGeVector3d& z)
{
    // Clears what the matrix held before, including the bottom row. The axes are then stored as
    // given, without normalising, so long or slanted axes make a scaling or skewed transform.
    setToIdentity();
    const AcGeVector3d* axes[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c) {
        entry[0][c] = axes[c]->x;
        entry[1][c] = axes[c]->y;
        entry[2][c] = axes[c]->z;
    }
    return setTranslation(o.asVector());
}

// Reads back what setCoordSystem() stores; the axes keep any scale the matrix has.
void AcGeMatrix3d::getCoordSystem(AcGePoint3d& o, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const
{
    o.set(entry[0][3], entry[1][3], entry[2][3]);
    x.set(entry[0][0], entry[1][0], entry[2][0]);
    y.set(entry[0][1], entry[1][1], entry[2][1]);
    z.set(entry[0][2], entry[1][2], entry[2][2]);
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v)
{
    AcGeMatrix3d m;
    return m.setTranslation(v);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    // The formula below holds for a unit axis only; the caller's may have another length.
    AcGeVector3d u = axis.normal();
    double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    AcGeMatrix3d r;
    // For a quarter turn about z, c = 0 and s = 1, so entry[1][0] is 1 and entry[0][1] is -1: x
    // turns to y, counter-clockwise seen against the axis.
    r.entry[0][0] = t * u.x * u.x + c;
    r.entry[0][1] = t * u.x * u.y - s * u.z;
    r.entry[0][2] = t * u.x * u.z + s * u.y;
    r.entry[1][0] = t * u.x * u.y + s * u.z;
    r.entry[1][1] = t * u.y * u.y + c;
    r.entry[1][2] = t * u.y * u.z - s * u.x;
    r.entry[2][0] = t * u.x * u.z - s * u.y;
    r.entry[2][1] = t * u.y * u.z + s * u.x;
    r.entry[2][2] = t * u.z * u.z + c;
    return translation(center.asVector()) * r * translation(-center.asVector());
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center)
{
    return scaling(AcGeScale3d(factor), center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(const AcGeScale3d& f, const AcGePoint3d& center)
{
    AcGeMatrix3d s;
    s.entry[0][0] = f.sx;
    s.entry[1][1] = f.sy;
    s.entry[2][2] = f.sz;
    // With factor 2 and centre x = 3, a point at x = 5 goes to 2, then 4, then 7; the centre stays
    // put.
    return translation(center.asVector()) * s * translation(-center.asVector());
}

// A factor of -1 on all three axes turns a right-handed system into a left-handed one.
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& center) { return scaling(-1.0, center); }

AcGeMatrix3d AcGeMatrix3d::mirroringLine(const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    AcGeVector2d d = AcGeVector2d(p2.x - p1.x, p2.y - p1.y).normal();
    AcGeMatrix3d m;
    // With d = (cos a, sin a), these entries are cos 2a and sin 2a. A line along x gives 1 and -1
    // on the diagonal, which flips y; a line at 45 degrees swaps x and y.
    m.entry[0][0] = d.x * d.x - d.y * d.y;
    m.entry[0][1] = 2.0 * d.x * d.y;
    m.entry[1][0] = 2.0 * d.x * d.y;
    m.entry[1][1] = d.y * d.y - d.x * d.x;
    // The z of both points is ignored and the matrix leaves z unchanged.
    AcGeVector3d base(p1.x, p1.y, 0.0);
    return translation(base) * m * translation(-base);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fo, const AcGeVector3d& fx, const AcGeVector3d& fy,
                                         const AcGeVector3d& fz, const AcGePoint3d& to, const AcGeVector3d& tx,
                                         const AcGeVector3d& ty, const AcGeVector3d& tz)
{
    AcGeMatrix3d from, dest;
    from.setCoordSystem(fo, fx, fy, fz);
    dest.setCoordSystem(to, tx, ty, tz);
    // The inverse turns a world point into coordinates in the source axes, and dest places those
    // coordinates in the target axes. The source axes must be independent, since inverse() returns
    // a singular matrix unchanged.
    return dest * from.inverse();
}

AcGeVector3d AcGeMatrix3d::arbitraryXAxis(const AcGeVector3d& normal)
{
    AcGeVector3d n = normal.normal();
    const double limit = 1.0 / 64.0;
    // Near the world z axis, Z x n would almost vanish, so Y is used: (0, 0, 1) gives (1, 0, 0). A
    // normal of (1, 0, 0) takes the other branch and gives (0, 1, 0). Changing the limit would
    // turn the axes of planes near it.
    AcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? AcGeVector3d::kYAxis.crossProduct(n)
                                                                         : AcGeVector3d::kZAxis.crossProduct(n);
    return ax.normal();
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    AcGeVector3d n = normal.normal();
    AcGeVector3d ax = arbitraryXAxis(n);
    // n x ax completes a right-handed system. The origin stays at the world origin, so z in the
    // plane's system is the distance along the normal.
    AcGeVector3d ay = n.crossProduct(ax).normal();
    AcGeMatrix3d m;
    return m.setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return planeToWorld(normal).inverse(); }

const AcGeMatrix2d AcGeMatrix2d::kIdentity;

AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const
{
    AcGeMatrix2d out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += entry[r][k] * m.entry[k][c];
            out.entry[r][c] = sum;
        }
    return out;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const
{
    const double(*e)[3] = entry;
    // Only the upper 2x2 part is inverted, with the bottom row taken as 0 0 1. As in space, a
    // singular matrix comes back unchanged.
    double d = e[0][0] * e[1][1] - e[0][1] * e[1][0];
    if (std::fabs(d) < 1e-300) return *this;
    AcGeMatrix2d out;
    out.entry[0][0] = e[1][1] / d;
    out.entry[0][1] = -e[0][1] / d;
    out.entry[1][0] = -e[1][0] / d;
    out.entry[1][1] = e[0][0] / d;
    // The inverse translation is minus the inverted 2x2 part times the old one, so those four
    // entries must be set first. Scale 2 with shift 6 gives 0.5 and -3.
    out.entry[0][2] = -(out.entry[0][0] * e[0][2] + out.entry[0][1] * e[1][2]);
    out.entry[1][2] = -(out.entry[1][0] * e[0][2] + out.entry[1][1] * e[1][2]);
    return out;
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::fabs(entry[r][c] - m.entry[r][c]) > tol.equalVector()) return false;
    return true;
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v)
{
    AcGeMatrix2d m;
    m.entry[0][2] = v.x;
    m.entry[1][2] = v.y;
    return m;
}

AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center)
{
    AcGeMatrix2d r;
    // A positive angle turns counter-clockwise: 90 degrees takes (1, 0) to (0, 1).
    r.entry[0][0] = std::cos(angle);
    r.entry[0][1] = -std::sin(angle);
    r.entry[1][0] = std::sin(angle);
    r.entry[1][1] = std::cos(angle);
    return translation(center.asVector()) * r * translation(-center.asVector());
}

AcGeMatrix2d AcGeMatrix2d::scaling(double factor, const AcGePoint2d& center)
{
    AcGeMatrix2d s;
    s.entry[0][0] = factor;
    s.entry[1][1] = factor;
    return translation(center.asVector()) * s * translation(-center.asVector());
}

AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& p1, const AcGePoint2d& p2)
{
    AcGeVector2d d = (p2 - p1).normal();
    AcGeMatrix2d m;
    // Same double-angle reflection as mirroringLine(), for a line through the origin; the moves by
    // p1 put it on the real line.
    m.entry[0][0] = d.x * d.x - d.y * d.y;
    m.entry[0][1] = 2.0 * d.x * d.y;
    m.entry[1][0] = 2.0 * d.x * d.y;
    m.entry[1][1] = d.y * d.y - d.x * d.x;
    return translation(p1.asVector()) * m * translation(-p1.asVector());
}
