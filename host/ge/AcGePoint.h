/*
 * Provides 2D and 3D points and vectors as small value types with public coordinates. The
 * operators keep positions and displacements apart: subtracting two points gives a vector, and
 * adding a vector to a point gives a point. Equality, including == and !=, compares a distance
 * with a tolerance, the point tolerance for points and the vector tolerance for vectors, and uses
 * AcGeContext::gTol unless the caller passes another. Mutators change the object and return it so
 * that calls can be chained, while const members such as normal() return a new value.
 */
#pragma once
// Points and vectors in 2D and 3D, with the platform's tolerance-based equality.
#include <cmath>

#include "ge/AcArray.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeConstants.h"

// Declarations are enough because matrices are taken only by reference here; code that calls
// transformBy with one needs the full type.
class AcGeMatrix2d;
class AcGeMatrix3d;

// A displacement or direction in the plane, zero by default. Equality within a tolerance is not
// transitive: a == b and b == c do not imply a == c, so it cannot serve as the key comparison of a
// hashed container.
class AcGeVector2d {
public:
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}
    // kIdentity is the identity of addition, that is, the zero vector.
    static const AcGeVector2d kIdentity, kXAxis, kYAxis;

    // hypot avoids overflow in the intermediate squares, which lengthSqrd() does not.
    double length() const { return std::hypot(x, y); }
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // Positive when v lies counter-clockwise from this vector, negative when clockwise, zero when
    // parallel; x axis by y axis gives 1.
    double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
    // Angle from the x axis, in [0, 2pi).
    double angle() const;
    // Unsigned, from 0 to pi; the sign of crossProduct() tells the side.
    double angleTo(const AcGeVector2d& v) const;
    // A vector no longer than the vector tolerance is returned as it is, so check isZeroLength()
    // first where a unit vector is required.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol)
    {
        *this = normal(tol);
        return *this;
    }
    // A quarter turn counter-clockwise with the length kept: (1, 0) gives (0, 1).
    AcGeVector2d perpVector() const { return AcGeVector2d(-y, x); }
    // The angle is in radians, counter-clockwise when positive.
    AcGeVector2d& rotateBy(double angle);
    AcGeVector2d& negate()
    {
        x = -x;
        y = -y;
        return *this;
    }
    AcGeVector2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }
    AcGeVector2d& transformBy(const AcGeMatrix2d& m);
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const
    {
        return std::fabs(length() - 1.0) <= tol.equalVector();
    }
    // Holds for opposite directions as well; isCodirectionalTo() accepts only the same one.
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // A zero vector counts as perpendicular to any vector, since its dot product is zero.
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return std::hypot(x - v.x, y - v.y) <= tol.equalVector();
    }

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    // The divisor must not be zero; it is not checked.
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGeVector2d& operator-=(const AcGeVector2d& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d& operator*=(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    AcGeVector2d& operator/=(double s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    // Uses the global tolerance at the time of the call. A vector with a NaN coordinate is unequal
    // even to itself.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
    // Index 0 is x and any other value gives y, without a range check.
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    double x = 0.0, y = 0.0;
};
inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }

// A position in the plane, the origin by default. Unlike a vector, it is moved by a matrix's
// translation.
class AcGePoint2d {
public:
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}
    static const AcGePoint2d kOrigin;

    double distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }
    AcGeVector2d asVector() const { return {x, y}; }
    AcGePoint2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }
    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& base = kOrigin);
    AcGePoint2d& transformBy(const AcGeMatrix2d& m);
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        // The tolerance bounds the distance, not each coordinate: with 1e-10, points that differ
        // by 1e-10 in both x and y are about 1.41e-10 apart and so not equal.
        return distanceTo(p) <= tol.equalPoint();
    }

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    // The vector leading from p to this point.
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGePoint2d& operator-=(const AcGeVector2d& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    // Scales about the world origin.
    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
    double operator[](int i) const { return i == 0 ? x : y; }
    double& operator[](int i) { return i == 0 ? x : y; }

    double x = 0.0, y = 0.0;
};

// The 3D counterpart of AcGeVector2d, with a cross product that is itself a vector.
class AcGeVector3d {
public:
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // Not explicit, so a 2D vector converts silently wherever a 3D one is expected, landing in the
    // xy plane.
    AcGeVector3d(const AcGeVector2d& v) : x(v.x), y(v.y), z(0.0) {}
    static const AcGeVector3d kIdentity, kXAxis, kYAxis, kZAxis;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const
    {
        // Right-handed: x axis by y axis gives the z axis. The length is the area of the
        // parallelogram the two vectors span, so parallel vectors give zero.
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // Unsigned angle in [0, pi]; with a reference vector, the angle about it in [0, 2pi).
    double angleTo(const AcGeVector3d& v) const;
    // Only the side of reference matters, not its length: the angle exceeds pi when the cross
    // product of this vector and v points against it.
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol)
    {
        *this = normal(tol);
        return *this;
    }
    // A vector perpendicular to this one (the arbitrary-axis choice for a plane normal).
    AcGeVector3d perpVector() const;
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    AcGeVector3d& negate()
    {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }
    AcGeVector3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGeVector3d& transformBy(const AcGeMatrix3d& m);
    // Drops z, so a vector along the z axis becomes zero.
    AcGeVector2d convert2d() const { return {x, y}; }
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const { return length() <= tol.equalVector(); }
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const
    {
        return std::fabs(length() - 1.0) <= tol.equalVector();
    }
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return (*this - v).length() <= tol.equalVector();
    }

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGeVector3d& operator-=(const AcGeVector3d& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGeVector3d& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGeVector3d& operator/=(double s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
    // Index 0 is x, 1 is y and any other value gives z, without a range check.
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

    double x = 0.0, y = 0.0, z = 0.0;
};
inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }

// A position in space; rotations and scalings take a base point that stays fixed, the world origin
// by default.
class AcGePoint3d {
public:
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    static const AcGePoint3d kOrigin;

    double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
    AcGeVector3d asVector() const { return {x, y, z}; }
    AcGePoint2d convert2d() const { return {x, y}; }
    AcGePoint3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& base = kOrigin);
    AcGePoint3d& transformBy(const AcGeMatrix3d& m);
    // A factor of 0 collapses the point onto base, and a negative one carries it to the opposite
    // side.
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& base = kOrigin);
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGePoint3d& operator-=(const AcGeVector3d& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    // Scales about the world origin; use scaleBy() for another centre.
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    // Returns a reference into the point, so assigning through it changes the coordinate.
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }

    double x = 0.0, y = 0.0, z = 0.0;
};

typedef AcArray<AcGePoint2d> AcGePoint2dArray;
typedef AcArray<AcGePoint3d> AcGePoint3dArray;
typedef AcArray<AcGeVector2d> AcGeVector2dArray;
typedef AcArray<AcGeVector3d> AcGeVector3dArray;
