/*
 * Declares a scale with one factor per axis and a 4x4 transform, with the operators that combine
 * transforms and apply them to points and vectors. The in-place operations are thin wrappers that
 * compute a whole new matrix through operator* or inverse() and then assign it. Axis vectors are
 * in columns 0 to 2 and the translation in column 3, which the coordinate-system functions and
 * setTranslation() share.
 */
#pragma once
// Affine transforms: a 4x4 matrix acting on column vectors (point' = M * point).
#include "ge/AcGePoint.h"

// One factor per axis, each 1 by default, so a default scale changes nothing.
class AcGeScale3d {
public:
    constexpr AcGeScale3d() = default;
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
    static const AcGeScale3d kIdentity;
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    // Equality is within the default tolerance, so it is not transitive and does not suit hashing
    // or exact lookup.
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    // Index 0 is x and 1 is y; any other value gives z, without a range check.
    double operator[](int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
    double& operator[](int i) { return i == 0 ? sx : i == 1 ? sy : sz; }
    double sx = 1.0, sy = 1.0, sz = 1.0;
};

class AcGeMatrix3d {
public:
    constexpr AcGeMatrix3d() : entry{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}
    static const AcGeMatrix3d kIdentity;

    AcGeMatrix3d& setToIdentity();
    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    // On points, m acts first and the old transform second; postMultBy() does the same.
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
    // The left factor acts after what this matrix already does, so this appends a step in world
    // coordinates.
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
    // Either operand may be this matrix, because the product is complete before it is assigned.
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return *this = a * b; }
    AcGeMatrix3d inverse() const;
    // A matrix that inverse() finds singular stays as it was.
    AcGeMatrix3d& invert() { return *this = inverse(); }
    AcGeMatrix3d transpose() const;
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    double det() const;
    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
    // Same scale on every axis and axes perpendicular (no shear, no non-uniform scale).
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // Largest axis scale factor of the upper 3x3 part.
    double scale() const;
    double norm() const;

    // Without an argument this reads the last column; the static overload with a vector builds a
    // new matrix.
    AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
    AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                 const AcGeVector3d& zAxis);
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;

    static AcGeMatrix3d translation(const AcGeVector3d& v);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(const AcGeScale3d& factors, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePoint3d& center);
    // Mirror about the vertical plane through the line p1-p2 (the 2D MIRROR of a drawing).
    static AcGeMatrix3d mirroringLine(const AcGePoint3d& p1, const AcGePoint3d& p2);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                      const AcGeVector3d& fromY, const AcGeVector3d& fromZ, const AcGePoint3d& toOrigin,
                                      const AcGeVector3d& toX, const AcGeVector3d& toY, const AcGeVector3d& toZ);
    // The object coordinate system of a planar entity with this normal (the arbitrary-axis rule).
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    // Undoes planeToWorld() for the same normal.
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    // The x axis the arbitrary-axis rule gives for a normal.
    static AcGeVector3d arbitraryXAxis(const AcGeVector3d& normal);

    double operator()(int row, int column) const { return entry[row][column]; }
    // Returns a reference into entry, so m(0, 3) = 5 sets the x translation. Indices are not
    // checked and must be 0 to 3.
    double& operator()(int row, int column) { return entry[row][column]; }

    // Row first, then column.
    double entry[4][4];
};

inline AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    // The argument is const, so the transform runs on a copy.
    AcGePoint3d q(p);
    return q.transformBy(m);
}

// Separate from the point overload, so the argument's type selects the vector's own transformBy().
inline AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    AcGeVector3d w(v);
    return w.transformBy(m);
}
