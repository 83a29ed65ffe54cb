/*
 * Defines the shared constants, the global tolerance and those point and vector operations that
 * need trigonometry, normalisation or a matrix. The direction tests bring both vectors to unit
 * length through normal() and compare against the vector tolerance, so the inputs' lengths do not
 * matter once they exceed it. A matrix acts on a vector through its linear part alone, while a
 * point also takes the translation column. Rotations and transforms change the object in place and
 * return it for chaining.
 */
#include "ge/AcGe.h"

#include <algorithm>

// The default argument of the tolerance tests and what == and != use, so changing it affects the
// whole program.
AcGeTol AcGeContext::gTol;

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);
const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);
const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);
const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

namespace {
using AcGe::kTwoPi;
}

double AcGeVector2d::angle() const
{
    double a = std::atan2(y, x);
    // atan2 gives negative angles below the x axis; (0, -1) yields -pi/2 and becomes 3pi/2.
    return a < 0.0 ? a + kTwoPi : a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const
{
    // Cross and dot share the same length factor, so neither vector needs normalising, and the
    // result stays accurate near 0 and pi, where an arc cosine loses digits.
    double a = std::atan2(crossProduct(v), dotProduct(v));
    return std::fabs(a);
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const
{
    double len = length();
    // A vector no longer than the tolerance comes back unchanged, which avoids dividing by zero
    // but means the result is not unit length then.
    return len <= tol.equalVector() ? *this : AcGeVector2d(x / len, y / len);
}

AcGeVector2d& AcGeVector2d::rotateBy(double a)
{
    double c = std::cos(a), s = std::sin(a);
    return set(x * c - y * s, x * s + y * c);
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& m)
{
    return set(m.entry[0][0] * x + m.entry[0][1] * y, m.entry[1][0] * x + m.entry[1][1] * y);
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    AcGeVector2d a = normal(tol), b = v.normal(tol);
    // The cross product of unit vectors is the sine of their angle, so opposite directions pass; a
    // zero vector passes against any other.
    return std::fabs(a.crossProduct(b)) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

AcGePoint2d& AcGePoint2d::rotateBy(double a, const AcGePoint2d& base)
{
    AcGeVector2d v = (*this - base).rotateBy(a);
    return *this = base + v;
}

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& m)
{
    return set(m.entry[0][0] * x + m.entry[0][1] * y + m.entry[0][2],
               m.entry[1][0] * x + m.entry[1][1] * y + m.entry[1][2]);
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const
{
    AcGeVector3d c = crossProduct(v);
    double a = std::atan2(c.length(), dotProduct(v));
    // The cross product's length has no sign, so its side relative to reference decides the turn:
    // from x to -y about z, pi/2 becomes 3pi/2.
    if (c.dotProduct(reference) < 0.0) a = kTwoPi - a;
    // Subtracting a tiny angle can round to a full turn, which is brought back to 0.
    return a >= kTwoPi ? 0.0 : a;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const
{
    double len = length();
    return len <= tol.equalVector() ? *this : AcGeVector3d(x / len, y / len, z / len);
}

AcGeVector3d AcGeVector3d::perpVector() const { return AcGeMatrix3d::arbitraryXAxis(*this); }

AcGeVector3d& AcGeVector3d::rotateBy(double a, const AcGeVector3d& axis)
{
    return transformBy(AcGeMatrix3d::rotation(a, axis));
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m)
{
    const double(*e)[4] = m.entry;
    return set(e[0][0] * x + e[0][1] * y + e[0][2] * z, e[1][0] * x + e[1][1] * y + e[1][2] * z,
               e[2][0] * x + e[2][1] * y + e[2][2] * z);
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

AcGePoint3d& AcGePoint3d::rotateBy(double a, const AcGeVector3d& axis, const AcGePoint3d& base)
{
    return transformBy(AcGeMatrix3d::rotation(a, axis, base));
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m)
{
    const double(*e)[4] = m.entry;
    double nx = e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3];
    double ny = e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3];
    double nz = e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3];
    return set(nx, ny, nz);
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& base)
{
    // Only the offset from base is scaled: (3, 0, 0) by 2 about (1, 0, 0) gives (5, 0, 0).
    return *this = base + (*this - base) * factor;
}
